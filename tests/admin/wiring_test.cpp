// The program wires the rebooking and the forwarding list of the selected
// cases into the main window's action table, and the picture store into
// the picture import.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/kx_wire.h"
#include "platform/pictures/pic_library.h"
#include "valuation/kxfzg_bilder.h"
#include "toolkit/kx_action.h"

TEST(AdminWiring, RebookingAndForwardingListOfSelectedCasesAreWired) {
  for (std::uint16_t id : {151, 225}) kx_RegisterAction(id, nullptr);
  kx_WireProgram();
  EXPECT_NE(kx_FindAction(151), nullptr);
  EXPECT_NE(kx_FindAction(225), nullptr);
}

// The camera's pictures of a case go into the picture store through the
// program's wiring and leave the picture folder.
TEST(AdminWiring, PicturesOfTheCaseGoIntoThePictureStore) {
  kx_WireProgram();
  char pattern[] = "/tmp/kx_pic_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir(pattern);
  const std::filesystem::path folder = dir / "BILDER";
  std::filesystem::create_directories(folder);
  pic_SetFolders((dir / "store").string(), (dir / "export").string());
  // A 1x1 picture (BMP bytes; the store reads pictures by their content).
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 255, 0};
  std::ofstream(folder / "AZ9_1.jpg", std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  std::ofstream(folder / "AZ9_2.jpg") << "no picture";
  // The readable picture is stored and leaves the folder; the unreadable one
  // stops the import and stays.
  EXPECT_NE(Kx_ImportiereBilder(folder.string(), "AZ9"), RC_OK);
  EXPECT_TRUE(std::filesystem::exists(dir / "store" / "UQ" / "AZ9" / "AZ9_1.jpg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "AZ9_1.jpg"));
  EXPECT_TRUE(std::filesystem::exists(folder / "AZ9_2.jpg"));
  pic_SetFolders("", "");
  std::filesystem::remove_all(dir);
}
