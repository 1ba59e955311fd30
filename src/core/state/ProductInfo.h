#pragma once
// Who the program is: its names, version and the maker's web addresses.

#include <QString>

namespace vant {

inline constexpr int kVersionMajor = VANT_VERSION_MAJOR;
inline constexpr int kVersionMinor = VANT_VERSION_MINOR;
inline constexpr int kVersionPatch = VANT_VERSION_PATCH;
inline constexpr int kVersionRevision = VANT_VERSION_REVISION;

// Title of every message box.
inline constexpr char kMessageTitle[] = "Quillmark VANT v2";
// Caption of the program's windows.
inline constexpr char kWindowCaption[] = "Quillmark Sitewright v2";
// The long product name on the splash window.
inline constexpr char kProductLongName[] = "Sitewright";
// The name under which the program lists itself among the maker's products.
inline constexpr char kListedProductName[] = "Quillmark VANT v2";
inline constexpr char kMakerName[] = "Quillmark";

// The maker's web site; help pages and the update marker live below it.
inline constexpr char kMakerSite[] = "https://www.quillmark.example";
inline constexpr char kUpdateMarkerPath[] = "/products/vant/update.vnu";

// "Version 2.04": major, a dot and the minor version in two digits.
QString VersionText();
// "Build: 0012": the revision in four digits.
QString BuildText();
// "2.4.12": major, minor and revision, as the installed-products list holds it.
QString ListedVersionText();
// The update marker address: the maker's site over https and the marker path.
QString UpdateMarkerAddress();

} // namespace vant
