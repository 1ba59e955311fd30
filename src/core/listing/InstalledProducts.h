#pragma once
// The program's entry in the maker's per-user list of installed products,
// which the maker's separate update program reads:
//   NIP = number of entries; Nnn, Vnn, Pnn, Wnn = name, version, program
//   folder and scrambled update marker address of entry nn (01, 02, ...).

#include <QString>

namespace vant {

class RegistryStore;

struct ListedProduct {
    QString name;          // "Quillmark VANT v2"
    QString version;       // "2.4.12"
    QString programFolder; // with a trailing separator
};

// Writes or refreshes the entry of product. An entry of the same name only has
// its version refreshed; an unknown product becomes a new entry. Failures are
// ignored: recording the product never stops the start.
void RecordInstalledProduct(RegistryStore &store, const ListedProduct &product,
                            const QString &scrambledMarkerAddress);

} // namespace vant
