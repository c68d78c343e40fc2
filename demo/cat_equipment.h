// The equipment side of the made-up catalogue (cat_equipment.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "demo/cat_generator.h"

// Writes logic links, variant equipment, equipment groups, footnotes and the
// postcode directory into the reference database `db` (the caller's
// transaction), after the vehicle catalogue; the first failure's result.
RC demo_FillEquipment(std::int32_t db, CatSize size);

struct t_CatRimPicture;

// The bytes of a planned rim picture: a small grey-scale PNG, or for the
// picture marked malformed a PNG that breaks off in its first chunk.
std::string demo_CatRimPictureBytes(const t_CatRimPicture& picture);
// Writes the rim pictures, the picture numbers of the rims per main type and
// the main types' archive flags (called by demo_FillEquipment).
RC demo_FillRimPictures(std::int32_t db, CatSize size);
