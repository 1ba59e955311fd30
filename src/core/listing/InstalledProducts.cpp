/*
 * Records the program in the maker's registry list of installed products through RegistryStore,
 * without checking any result. On the first run it creates the maker key and the list key, sets
 * the count to one and writes entry 01. On later runs it looks for an entry with the same name
 * and, if found, refreshes only that entry's version. Otherwise it raises the count and appends a
 * new entry.
 */
#include "listing/InstalledProducts.h"

#include "settings/RegistryStore.h"
#include "settings/SettingsCatalogue.h"

namespace vant {
namespace {

// Pads the number to two digits: ('V', 3) gives "V03". From 100 up the number has three digits, as
// in "N100".
QString EntryName(char prefix, int number) {
    return QLatin1Char(prefix) + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Writes the four values of one entry number; the caller sets the count.
void WriteEntry(RegistryStore &store, const QString &key, int number, const ListedProduct &product,
                const QString &marker) {
    store.SetValue(key, EntryName('N', number), RegistryValue{product.name});
    store.SetValue(key, EntryName('V', number), RegistryValue{product.version});
    store.SetValue(key, EntryName('P', number), RegistryValue{product.programFolder});
    store.SetValue(key, EntryName('W', number), RegistryValue{marker});
}

} // namespace

void RecordInstalledProduct(RegistryStore &store, const ListedProduct &product,
                            const QString &scrambledMarkerAddress) {
    const QString key = QLatin1String(settings::kInstalledProductsKey);
    const QString countName = QStringLiteral("NIP");

    // When the list key is missing, both keys are created in this order, and the new list starts
    // at entry 01.
    if (!store.KeyExists(key)) {
        store.CreateKey(QLatin1String(settings::kMakerKey));
        store.CreateKey(key);
        store.SetValue(key, countName, RegistryValue{QStringLiteral("1")});
        WriteEntry(store, key, 1, product, scrambledMarkerAddress);
        return;
    }

    const QString countText = store.QueryValue(key, countName);
    bool ok = false;
    // The text is trimmed, so " 3 " reads as 3. A count that does not parse leaves ok false, and
    // the search loop is skipped.
    const int count = countText.trimmed().toInt(&ok);
    for (int i = 1; ok && i <= count; ++i) {
        // Example: with a count of 2 where N02 matches the name but V02 differs, only V02 is
        // rewritten and the count stays 2.
        if (store.QueryValue(key, EntryName('N', i)) != product.name)
            continue;
        if (store.QueryValue(key, EntryName('V', i)) != product.version)
            store.SetValue(key, EntryName('V', i), RegistryValue{product.version});
        return;
    }

    // An empty or unreadable count restarts the numbering at 1, which overwrites the values of
    // entry 01. With a count of 2 and no matching name, NIP becomes "3" and entry 03 is written.
    const int number = countText.isEmpty() || !ok ? 1 : count + 1;
    store.SetValue(key, countName, RegistryValue{QString::number(number)});
    WriteEntry(store, key, number, product, scrambledMarkerAddress);
}

} // namespace vant
