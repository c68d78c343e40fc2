#include "tg_layout.h"

namespace tg {

int MemberSize(const Column& col) {
  switch (col.type) {
    case Type::TinyInt: return 1;
    case Type::SmallInt: return 2;
    case Type::Integer: return 4;
    case Type::Numeric: return 8;
    case Type::Char:
    case Type::VarChar: return col.width + 1;
    case Type::DateTimeMS:
    case Type::DateTimeDD: return 18;
    case Type::Blob: return 148;
    case Type::Bits: return 4096;
  }
  return 0;
}

int MemberAlign(const Column& col) {
  switch (col.type) {
    case Type::SmallInt: return 2;
    case Type::Integer:
    case Type::Numeric:
    case Type::Bits: return 4;
    default: return 1;
  }
}

namespace {
int AlignUp(int offset, int align) { return (offset + align - 1) / align * align; }
}  // namespace

void Layout(Table& t) {
  int offset = 0;
  int align = 1;
  auto place = [&](Column& c) {
    int a = MemberAlign(c);
    offset = AlignUp(offset, a);
    c.offset = offset;
    offset += MemberSize(c);
    if (a > align) align = a;
    if (c.nullable) {
      offset = AlignUp(offset, 2);
      c.indOffset = offset;
      offset += 2;
      if (align < 2) align = 2;
    } else {
      c.indOffset = -1;
    }
  };
  for (size_t i = 0; i <= t.columns.size(); ++i) {
    for (Column& m : t.members)
      if (m.before == static_cast<int>(i)) place(m);
    if (i < t.columns.size()) place(t.columns[i]);
  }
  t.align = align;
  t.reserveBytes = 0;
  if (t.reserve && t.statedSize > offset) {
    t.reserveBytes = t.statedSize - offset;
    offset = t.statedSize;
  }
  t.size = AlignUp(offset, align);
}

}  // namespace tg
