// Labour and paint times of the result lines: their decimals and rounding,
// and the suffix of a run's text-block variables.
#pragma once

// The labour kinds of the times: labour lines and paint lines.
constexpr short SKL_AW_LOHN = 30;
constexpr short SKL_AW_LACK = 35;

// Decimals of the times of a labour kind (the make's labour or paint time
// decimals; 0 for any other kind).
int skl_AwDezimalen(short kind);
// Rounds a time to its kind's decimals, halves upwards, so that a line's
// amount is computed from the time it prints.
void skl_RundAw(short kind, double* time);
// The suffix of the run's text-block variables: "_G" glass run, "_O"
// optimised run, empty otherwise.
const char* skl_GetTBVarExt();
