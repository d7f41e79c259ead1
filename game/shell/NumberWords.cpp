/*
 * Spells small whole numbers from word tables, with one helper for each language. NumberInWords
 * checks the range first and then picks the helper, which indexes its tables without checks of its
 * own. A number or language outside the tables comes back as digits.
 */
#include "game/shell/NumberWords.h"

namespace game {
namespace {

// Needs 0 to 199. From 100 on it calls itself for the rest: 172 gives "one hundred and " plus
// English(72), "seventy-two".
std::string English(int n) {
  static const char* const ones[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                                     "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                     "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  // The two empty entries keep the index equal to the tens digit; numbers below 20 never reach
  // them.
  static const char* const tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n >= 100) return "one hundred" + (n == 100 ? std::string() : " and " + English(n - 100));
  if (n < 20) return ones[n];
  return n % 10 == 0 ? tens[n / 10] : std::string(tens[n / 10]) + "-" + ones[n % 10];
}

// Needs 0 to 99. The teens are regular, so ten single digits are enough: 15 gives "on beş".
std::string Turkish(int n) {
  static const char* const ones[] = {"sıfır", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
  static const char* const tens[] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};
  if (n < 10) return ones[n];
  return n % 10 == 0 ? tens[n / 10] : std::string(tens[n / 10]) + " " + ones[n % 10];
}

std::string Spanish(int n) {
  // Listed up to 29 because the twenties are single words; from 31 on the parts are joined by "y",
  // as in "setenta y dos".
  static const char* const low[] = {
      "cero",       "uno",        "dos",        "tres",        "cuatro",       "cinco",     "seis",       "siete",
      "ocho",       "nueve",      "diez",       "once",        "doce",         "trece",     "catorce",    "quince",
      "dieciséis",  "diecisiete", "dieciocho",  "diecinueve",  "veinte",       "veintiuno", "veintidós",  "veintitrés",
      "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
  static const char* const tens[] = {"", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
  if (n < 30) return low[n];
  return n % 10 == 0 ? tens[n / 10] : std::string(tens[n / 10]) + " y " + low[n % 10];
}

// Needs 0 to 99. Joins tens and ones with "e" from 21 on: 72 gives "setenta e dois".
std::string Portuguese(int n) {
  static const char* const low[] = {"zero",   "um",      "dois",      "três",      "quatro",  "cinco",   "seis",
                                    "sete",   "oito",    "nove",      "dez",       "onze",    "doze",    "treze",
                                    "catorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
  static const char* const tens[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
  if (n < 20) return low[n];
  return n % 10 == 0 ? tens[n / 10] : std::string(tens[n / 10]) + " e " + low[n % 10];
}

std::string French(int n) {
  static const char* const low[] = {"zéro",     "un",       "deux",     "trois",    "quatre",    "cinq",      "six",
                                    "sept",     "huit",     "neuf",     "dix",      "onze",      "douze",     "treize",
                                    "quatorze", "quinze",   "seize",    "dix-sept", "dix-huit",  "dix-neuf"};
  // Ends at sixty, since 70 to 99 are built from other bases below.
  static const char* const tens[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};
  if (n < 20) return low[n];
  // Seventy and ninety count on from sixty and eighty: soixante-douze, quatre-vingt-dix-neuf.
  int ten = n / 10, unit = n % 10;
  std::string base;
  if (ten == 7 || ten == 9) {
    base = ten == 7 ? "soixante" : "quatre-vingt";
    // Moves the unit into 10 to 19, which the low table covers: 72 becomes "soixante" with unit
    // 12, "douze".
    unit += 10;
  } else if (ten == 8) {
    base = "quatre-vingt";
  } else {
    base = tens[ten];
  }
  // Only a bare 80 takes the final s; 70 and 90 arrive here with unit 10 and so pass on.
  if (unit == 0) return ten == 8 ? "quatre-vingts" : base;
  // "et un" and "et onze" after every ten but eighty.
  if ((unit == 1 || unit == 11) && ten != 8 && ten != 9) return base + " et " + low[unit];
  // The hyphen also serves 81 and 91: "quatre-vingt-un", "quatre-vingt-onze".
  return base + "-" + low[unit];
}

std::string German(int n) {
  static const char* const low[] = {"null",     "eins",     "zwei",     "drei",     "vier",     "fünf",   "sechs",
                                    "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",  "dreizehn",
                                    "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
  static const char* const tens[] = {"", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
  if (n < 20) return low[n];
  if (n % 10 == 0) return tens[n / 10];
  // The ones come first: einundzwanzig, zweiundsiebzig.
  std::string one = n % 10 == 1 ? "ein" : low[n % 10];
  return one + "und" + tens[n / 10];
}

}  // namespace

std::string NumberInWords(int n, const std::string& language) {
  // Keeps negative numbers away from the table lookups.
  if (n < 0) return std::to_string(n);
  // An empty language counts as English. This test stands before the limit of 99, so 150 is
  // spelled out in English but stays "150" in German.
  if (language == "en" || language.empty()) return n <= 199 ? English(n) : std::to_string(n);
  if (n > 99) return std::to_string(n);
  if (language == "tr") return Turkish(n);
  if (language == "es") return Spanish(n);
  // Codes must match exactly; "pt" alone would fall through to the digits.
  if (language == "pt-BR") return Portuguese(n);
  if (language == "fr") return French(n);
  if (language == "de") return German(n);
  return std::to_string(n);
}

}  // namespace game
