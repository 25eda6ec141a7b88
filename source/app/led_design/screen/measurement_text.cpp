#include "led_design/screen/measurement_text.h"

#include "veru/string/text_functions.h"

#include <cmath>


namespace
{


   const ::string & letter_alphabet()
   {

      static const ::string s_strAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

      return s_strAlphabet;

   }


} // namespace


::string cabinet_name(int iColumn, int iRow, bool bReverse)
{

   const int iLetter = bReverse ? iRow : iColumn;

   const int iNumber = bReverse ? iColumn : iRow;

   const char chLetter = letter_alphabet()[iLetter % 26];

   ::string strLetters;

   for (int i = 0; i < iLetter / 26 + 1; i++)
   {

      strLetters += chLetter;

   }

   return ::formatf("%s%d", strLetters.c_str(), iNumber + 1);

}


::string feet_text(float fFeet)
{

   // Cut toward zero as a float: a length past what an int holds has no int conversion;
   // the sum drops the sign of a negative zero.
   const float fWhole = std::trunc(fFeet) + 0.0f;

   return ::formatf("%.0f' %.2f''", (double) fWhole, (double) ((fFeet - fWhole) * 12.0f));

}


::string normalized_diagonal_unit(const ::string & strUnit)
{

   ::string strNormal(strUnit);

   strNormal.make_lower();

   strNormal.trim();

   return strNormal;

}
