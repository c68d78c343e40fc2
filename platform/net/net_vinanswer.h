// The answer of the VIN service: the vehicles the number may belong to (with
// their valuation keys), the equipment records and the colours. Texts are
// held in Windows-1252 like every program text; the XML form is UTF-8.
//
// The XML form is the answer as the service sends it and as a case stores
// it:
//   <vinAnswer vin="...">
//     <equipment><av t1=".." t2=".." t3=".." n1="0" n2="0" n3="0" t4=".." t5=".."/>...</equipment>
//     <vehicles><vehicle kind="1" maker="10" mainType="5" subType="7" variant="1"
//                        bz="4825" kz="0" bzp="4825">
//        <key fzaMa="1" hst="10" htMa="5" utRefTx="7" text=""/>...</vehicle>...</vehicles>
//     <colours><colour id="A" code=".." description=".."/>...</colours>
//   </vinAnswer>
// Reading checks every number for its range and bounds the counts and text
// lengths, so that a damaged or hostile answer is refused whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One equipment record: text 1 is the equipment code (a number written as
// text); the rest is passed on unread.
struct NetVinEquipment {
  std::string text1, text2, text3;
  std::int16_t number1 = 0, number2 = 0, number3 = 0;
  std::string text4, text5;
};

struct NetVinKey {
  std::uint8_t fzaMa = 0;
  std::int16_t hst = 0, htMa = 0, utRefTx = 0;
  std::string text;
};

struct NetVinVehicle {
  std::uint8_t kind = 0;
  std::int16_t maker = 0, mainType = 0, subType = 0, variant = 0;
  std::int16_t bz = 0, kz = 0, bzp = 0;  // build period, marker, production period
  std::vector<NetVinKey> keys;
};

struct NetVinColour {
  std::string id;  // colour kind: "A", "I", "PF...", "PM..."
  std::string code;
  std::string description;
};

struct NetVinAnswer {
  std::string vin;
  std::vector<NetVinEquipment> equipment;
  std::vector<NetVinVehicle> vehicles;
  std::vector<NetVinColour> colours;
};

// Limits of one answer.
constexpr std::size_t kNetVinMaxEntries = 5000;   // per sequence
constexpr std::size_t kNetVinMaxText = 4000;      // bytes per text

// The XML form of the answer (UTF-8, declaration on the first line).
std::string net_VinAnswerToXml(const NetVinAnswer& answer);

// Reads the XML form. False with the reason in *error (when given) for text
// that is no well-formed answer; *answer is then empty.
bool net_VinAnswerFromXml(std::string_view xml, NetVinAnswer* answer, std::string* error);
