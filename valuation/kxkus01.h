// The customer list's columns and order. Columns of numbers (customer
// number, postcodes, telephone numbers) sort as numbers, the date of birth
// as a date; texts that are no number sort after the numbers by their
// text, missing values last, so every order is total.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class c_Kunde;

enum : std::uint16_t {
  KUS_KUNDEN_NR = 50, KUS_VORNAME = 51, KUS_NAME = 52, KUS_STRASSE = 53, KUS_PLZ = 55, KUS_ORT = 56,
  KUS_TEL_PRIVAT = 57, KUS_TEL_GESCH = 58, KUS_TEL_MOBIL = 59, KUS_TEL_FAX = 60, KUS_E_MAIL = 61, KUS_LAND = 63,
  KUS_KUNDENART = 64, KUS_SPRACHE = 65, KUS_FIRMA = 68, KUS_GEBURT = 70, KUS_ANREDE = 71, KUS_BERUF = 72,
  KUS_PLZ_POSTF = 73, KUS_POSTFACH = 74, KUS_STEUER_ID = 76, KUS_AZ = 77,
};

// The column's text without trailing blanks; empty for other ids.
std::string Kx_KusSpalte(const c_Kunde& kunde, std::uint16_t column);
// Sorts by the column (descending reverses the values; missing ones stay
// last); equal customers keep their order.
void Kx_KusSortieren(std::vector<std::unique_ptr<c_Kunde>>& list, std::uint16_t column, bool descending);
