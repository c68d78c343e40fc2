#include "platform/pictures/pic_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A 2 x 1 picture in the BMP format (24 bits, rows padded to 4 bytes).
std::string TinyBmp() {
  const unsigned char bytes[] = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,              // file header
      40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
      8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 255, 255, 0, 0, 0, 0};  // red, blue, padding
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class PictureLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kx_pic_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "BILDER");
    pic_SetFolders((root_ / "BILDER").string(), (root_ / "tmp").string());
  }
  void TearDown() override {
    pic_SetFolders("", "");
    fs::remove_all(root_);
  }
  void Put(const fs::path& relative, const std::string& bytes) {
    fs::create_directories((root_ / "BILDER" / relative).parent_path());
    std::ofstream(root_ / "BILDER" / relative, std::ios::binary) << bytes;
  }
  // The export's result; *path gets the buffer.
  std::uint16_t Export(const char* name, const char* app, const char* az, std::string* path,
                       std::uint32_t size = 261) {
    char buffer[261];
    std::memset(buffer, 'x', sizeof buffer);
    const std::uint16_t rc = KvrViDllExportImageFileForLL(name, app, az, buffer, size, 1);
    *path = buffer;
    return rc;
  }
  fs::path root_;
};

TEST_F(PictureLibrary, ExportsTheCasePictureOfThatNameAsPng) {
  Put("UQ/AB123/Fahrzeugbild1.BMP", TinyBmp());
  Put("UQ/AB123/fahrzeugbild1.txt", "no picture, same name");
  std::string path;
  ASSERT_EQ(Export("FAHRZEUGBILD1", "UQ  ", "AB123   ", &path), PIC_OK);
  EXPECT_EQ(path, (root_ / "tmp" / "UQ_AB123_FAHRZEUGBILD1.png").string());
  std::ifstream in(path, std::ios::binary);
  char signature[4] = {};
  in.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  // A second export of the same picture replaces the file.
  ASSERT_EQ(Export("Fahrzeugbild1", "UQ", "AB123", &path), PIC_OK);
}

TEST_F(PictureLibrary, EveryFailureLeavesAnEmptyBuffer) {
  Put("UQ/AB123/Bild1.bmp", TinyBmp());
  Put("UQ/AB123/Kaputt.bmp", "BM this is not a picture");
  Put("FI/AB123/Bild2.bmp", TinyBmp());
  struct Case {
    const char* id;
    const char* name;
    const char* app;
    const char* az;
    std::uint16_t rc;
  } cases[] = {
      {"case without pictures", "Bild1", "UQ", "ZZ9", PIC_NOPICTURE},
      {"no picture of that name", "Bild2", "UQ", "AB123", PIC_NOPICTURE},
      {"unreadable picture", "Kaputt", "UQ", "AB123", PIC_NOPICTURE},
      {"case number leaving its folder", "Bild2", "UQ", "../FI/AB123", PIC_PARAM},
      {"name leaving its folder", "../../FI/AB123/Bild2", "UQ", "AB123", PIC_PARAM},
      {"empty case number", "Bild1", "UQ", "   ", PIC_PARAM},
      {"missing name", nullptr, "UQ", "AB123", PIC_PARAM},
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_EQ(Export(c.name, c.app, c.az, &path), c.rc) << c.id;
    EXPECT_EQ(path, "") << c.id;
  }
  std::string path;
  EXPECT_EQ(Export("Bild1", "UQ", "AB123", &path, 10), PIC_PARAM) << "buffer too small";
  EXPECT_EQ(path, "");
  pic_SetFolders("", "");
  EXPECT_EQ(Export("Bild1", "UQ", "AB123", &path), PIC_NOTREADY);
  EXPECT_EQ(path, "");
}

}  // namespace
