"""Builds the installation's spreadsheet and word-processor templates from
readable descriptions (forms/*.toml, documents/*.toml)."""
