/*
 * Creates a uniquely named directory, makes it the program folder, and on destruction sets that
 * folder back to ".", turns the write failure switch off and deletes the tree. The setting is not
 * stacked: after an inner object dies, a test that goes on with an outer one must call
 * SetProgramFolder again.
 */
#pragma once
// A fresh program folder for one test, removed afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"

class TempProgramFolder {
  public:
    TempProgramFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brookvane-test-XXXXXX").string();
        // mkdtemp replaces the X's in tmpl in place, so tmpl then holds the real path.
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
        SetProgramFolder(path_);
    }
    ~TempProgramFolder() {
        SetProgramFolder(".");
        SetWriteFailureForTests(false);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

  private:
    std::string path_;
};
