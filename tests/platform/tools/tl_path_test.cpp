#include "platform/tools/tl_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(ToolkitPath, PartsAndExtension) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* base;
    const char* ext;
  } cases[] = {
      {"/tmp/a/file.txt", "/tmp/a", "file.txt", "file", "txt"},
      {"C:\\KX\\TMP\\cv2.log", "C:/KX/TMP", "cv2.log", "cv2", "log"},
      {"archiv.tar.gz", "", "archiv.tar.gz", "archiv.tar", "gz"},
      {"/etc/.profile", "/etc", ".profile", ".profile", ""},
      {"dir.d/noext", "dir.d", "noext", "noext", ""},
      {"/root", "/", "root", "root", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ToolkitPath p{String(c.path)};
    EXPECT_EQ(p.GetPath(), c.folder);
    EXPECT_EQ(p.GetName(), c.name);
    EXPECT_EQ(p.GetBase(), c.base);
    EXPECT_EQ(p.GetExtension(), c.ext);
  }
  ToolkitPath p{String("/x/list.qef")};
  p.SetExtension(String("zip"));
  EXPECT_EQ(p.GetFull(), "/x/list.zip");
  p.SetExtension(String());
  EXPECT_EQ(p.GetFull(), "/x/list");
  p.SetExtension(String("htm"));
  EXPECT_EQ(p.GetFull(), "/x/list.htm");
  ToolkitPath q{String("/x/")};
  q.Append(String("sub")).Append(String("\\f.txt"));
  EXPECT_EQ(q.GetFull(), "/x/sub/f.txt");
}

TEST(ToolkitPath, FileSystemWithWindows1252Names) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("kx_path_test_" + std::to_string(::getpid()));
  fs::remove_all(root);
  String base = tl_ProgramPath(root.string());
  ToolkitPath dir(base + "/Gr\xFC\xDF" + "e/neu");
  EXPECT_FALSE(dir.Exists());
  ASSERT_TRUE(dir.MakeDir());
  EXPECT_TRUE(dir.IsDirectory());
  EXPECT_TRUE(fs::is_directory(root / "Gr\u00FC\u00DFe" / "neu"));  // UTF-8 on disk

  ToolkitPath file(dir);
  file.Append(String("\x80.txt"));
  std::ofstream(file.FsName()) << "x";
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(dir.Kill());  // folders are not deleted
  EXPECT_TRUE(file.Kill());
  EXPECT_FALSE(file.Exists());
  EXPECT_FALSE(file.Kill());

  ToolkitPath rel(String("a/./b/../c.txt"));
  ASSERT_TRUE(rel.MakeAbsolute());
  EXPECT_EQ(rel.GetFull(), tl_ProgramPath((fs::current_path() / "a/c.txt").string()));
  // A name the code page cannot hold keeps its other characters.
  EXPECT_EQ(tl_ProgramPath("a\xCE\x94" "b\xC3\xBC"), "a?b\xFC");
  fs::remove_all(root);
}
