#include "print/c_kxform01.h"

#include "tests/print/ll_testutil.h"

namespace {

// A 1 x 1 picture in the BMP format (24 bits, the row padded to 4 bytes).
const char kBmp[] = "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
                    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\0";

class FormPictures : public PrintTest {
 protected:
  void Picture(const char* az, const char* name) {
    std::filesystem::create_directories(dir_ / "BILDER" / "UQ" / az);
    std::ofstream(dir_ / "BILDER" / "UQ" / az / name, std::ios::binary).write(kBmp, sizeof kBmp - 1);
  }
  static std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 9; ++i) names.push_back("Fahrzeugbild" + std::to_string(i));
    return names;
  }
};

TEST_F(FormPictures, ACaseWithoutPicturesShowsTheDefaultPictureNineTimes) {
  TestForm print;
  StartPrinting(print, PictureNames());
  EXPECT_TRUE(print.DefinePictures(String("AB123")));
  for (const std::string& name : PictureNames()) {
    std::int32_t type = 0;
    EXPECT_EQ(Held(print, name.c_str(), false, &type), "BILDER\\FZ-KBILD.BMP") << name;
    EXPECT_EQ(type, RPT_TYPE_PICTURE_FILE) << name;
  }
}

TEST_F(FormPictures, AnExportedPictureIsPrintedFromItsFileWhichGoesWithThePrint) {
  Picture("AB123", "fahrzeugbild3.bmp");
  std::string exported;
  {
    TestForm print;
    StartPrinting(print, PictureNames());
    EXPECT_TRUE(print.DefinePictures(String("AB123   ")));
    exported = Held(print, "Fahrzeugbild3");
    EXPECT_EQ(exported, (dir_ / "tmp" / "bilder" / "UQ_AB123_Fahrzeugbild3.png").string())
        << "the case number reaches the library without its trailing blanks";
    EXPECT_TRUE(std::filesystem::exists(exported));
    EXPECT_EQ(Held(print, "Fahrzeugbild2"), "BILDER\\FZ-KBILD.BMP");
  }
  EXPECT_FALSE(std::filesystem::exists(exported)) << "the exported file is the print's own";
}

TEST_F(FormPictures, AllNineAreDefinedEvenWhenOneNameIsMissing) {
  Exec(db_, "DELETE FROM KVRRKDAA WHERE KDAA_AFELD = 'Fahrzeugbild4'");
  TestForm print;
  StartPrinting(print, PictureNames());
  EXPECT_FALSE(print.DefinePictures(String("AB123")));
  EXPECT_EQ(Held(print, "Fahrzeugbild4"), "<none>");
  EXPECT_EQ(Held(print, "Fahrzeugbild9"), "BILDER\\FZ-KBILD.BMP");
}

}  // namespace
