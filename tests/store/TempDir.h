/*
 * Gives a store test a private folder, and reads and writes whole files as raw bytes so that
 * damaged databases can be compared exactly.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/// A fresh folder under the system's temporary folder, removed afterwards.
struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sprintline-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code these calls report failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
