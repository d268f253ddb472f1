#pragma once
// The file services the client uses: its documents folder and whole-file reads and writes. A write that
// replaces a file the client depends on goes through `writeFileAtomically`, so that a crash in the
// middle leaves the old file or the new one, never half of either.
#include <optional>
#include <string>
#include <string_view>

// Who may read a file that the client writes.
enum class FileAccess {
    Shared,     // the usual permissions (what the umask leaves of read and write for everyone)
    OwnerOnly,  // 0600: identifiers and credentials
};

// "<data folder>/Documents" of the current settings, made (owner-only) when it is not there yet.
std::string documentsDirectory();

bool fileExists(const std::string& path);
// Makes one folder; its parent must exist already, as on the phone. Yes when the folder was made.
bool createDirectory(const std::string& path);
// Makes the folder and any missing parents (owner-only); yes when the folder exists afterwards.
bool createDirectoryWithParents(const std::string& path);

// The whole file, or none when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
// Writes in place; yes when every byte was written.
bool writeFile(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Shared);
// Writes a temporary file beside the target, flushes it to the disk and renames it over the target.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         FileAccess access = FileAccess::Shared);
