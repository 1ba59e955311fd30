#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its program
# folder (build/program). The first start shows the setup wizard.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/build.sh
exec build/program/vant "$@"
