#pragma once
// Which project names may become folder names. A name is refused when any
// platform's file system would refuse the folder, when it could change the
// path, or when the project file could not hold it.

#include <QString>
#include <optional>

namespace vant {

// What the input box offers; refused like an empty name.
inline constexpr char kProjectNamePlaceholder[] = "PROJECT NAME";

// Longest project name. With a bid or project number of up to 14 digits in
// front, the folder name stays within 255 bytes even in UTF-8, and the deepest
// standard sub-folder lies less than 200 characters below the projects folder.
inline constexpr int kMaxProjectNameLength = 75;

// The message that refuses name, or nothing when the name is fine.
std::optional<QString> ProjectNameRefusal(const QString &name);

} // namespace vant
