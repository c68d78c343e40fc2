// The salesman commission of a case: the installation's commission rule
// for the seller, vehicle kind and class (with a fixed fallback order), the
// four bases (sale price and three gross yields), the commission with its
// minimum, and the commission rows stored with a case.
#pragma once

#include <cstdint>

struct t_NdKVRRKAKT;
struct t_KVRRKFVP;
struct t_KVRRKAVP;
class c_kxgKVRRKFFZ_List;

struct t_ProvisionsBasen {
  double vk = 0, b1 = 0, b2 = 0, b3 = 0;
};

class c_CalcProv {
 public:
  // The vehicle kind of a stored case (0 when it cannot be read).
  static char cGetFzgArt(const char* az);
  static bool bGetKfvpViaVerkArtKlasse(std::int16_t verk, char art, char klasse, t_KVRRKFVP* rule);
};

// The class of the last band of the kind (tonnage class "a" for kind 6,
// else " ") that holds the price; 0 when none.
char GetFahrzeugklasse(c_kxgKVRRKFFZ_List& classes, double price, char art);
// The rule of the seller for the case: (seller, kind, class), (seller,
// kind, 0), (seller, 0, 0), then (0, 0, 0); a cleared rule and false when
// none exists.
bool GetKfvp(c_kxgKVRRKFFZ_List& classes, const char* az, double price, std::int16_t verk, t_KVRRKFVP* rule);

void ErmittleProvisionsBasen(t_NdKVRRKAKT* tree, t_ProvisionsBasen* basen);
double BerechneProvision(const t_ProvisionsBasen& basen, const t_KVRRKFVP& rule, t_KVRRKAVP* row);
double BetragKAVP(const t_KVRRKAVP& row);
double SummeKAVP(const t_NdKVRRKAKT* tree);
// a x p / 100; 0 for a negative result when notBelowZero.
double ProzentVon(double a, double p, bool notBelowZero);
// part x 100 / whole; 0 for a whole of (almost) 0.
double ProzentAnteil(double whole, double part);
