#include "print/c_kxform01.h"

#include <cstring>

#include "base/utc_string.h"
#include "platform/pictures/pic_library.h"

namespace {

constexpr std::uint16_t kPictureList = 4475;
constexpr std::uint16_t kPictureCount = 9;
constexpr std::uint32_t kPathBuffer = 261;
constexpr const char* kDefaultPicture = "BILDER\\FZ-KBILD.BMP";

}  // namespace

c_KXFORM01::c_KXFORM01(Window* parent, std::int32_t projectType) : c_KX_ListLabel(parent, projectType) {
  SetQueryName(utc_String(4977, 57));
}

c_KXFORM01::c_KXFORM01(Window* parent, const String& product, Printer* printer, const t_NdKVRRKAKT* tree)
    : c_KX_ListLabel(parent, 2), m_sProdukt(product), m_pDrucker(printer), m_pTree(tree) {
  SetQueryName(utc_String(4977, 57));
}

bool c_KXFORM01::DefinePictures(const String& caseNumber) {
  bool all = true;
  for (std::uint16_t item = 1; item <= kPictureCount; ++item) {
    all = DefinePicture(kPictureList, item, caseNumber) && all;
  }
  return all;
}

bool c_KXFORM01::DefinePicture(std::uint16_t list, std::uint16_t item, const String& caseNumber) {
  const utc_String name(list, item);
  String az(caseNumber);
  az.EraseTrailingChars(' ');
  char path[kPathBuffer];
  std::memset(path, 0, sizeof path);
  const std::uint16_t rc = KvrViDllExportImageFileForLL(name.GetStr(), "UQ", az.GetStr(), path, kPathBuffer, 1);
  if (rc == PIC_OK && path[0] != '\0') return DefineVarField(list, item, String(path), 1);
  return DefineTextOrNull(list, item, String(kDefaultPicture), 0);
}
