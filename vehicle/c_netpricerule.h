// Whether a case is calculated net (prices held without VAT): vehicle kind
// 2, or kind 6 in an installation of the country "D  ".
#pragma once

struct t_NdKVRRKAKT;

bool c_NetPriceRule(const t_NdKVRRKAKT* tree);
