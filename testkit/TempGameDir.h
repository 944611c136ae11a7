#pragma once
#include <string>

namespace KETest {

// A fresh temporary game folder that becomes the working directory for the test's
// lifetime, so log.txt, config.cfg and screenshots/ land there. With data = true the
// generated data folder is linked in as data/.
class TempGameDir {
public:
    explicit TempGameDir(bool withData = false);
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
    std::string mPreviousDir;
};

// Whole file as a string; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);

}  // namespace KETest
