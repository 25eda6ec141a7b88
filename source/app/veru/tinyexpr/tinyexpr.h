#pragma once


namespace tinyexpr
{


   // The value of an arithmetic expression typed where a number is expected, or a
   // quiet NaN when the text is not one complete expression. Numbers use '.' as the
   // decimal point whatever the locale.
   double interpret(const char * pszExpression);


   // What a decimal number text (digits, a point, an exponent) that a double cannot hold
   // stands for: infinity beyond the range, 0 below it.
   double out_of_range_magnitude(const char * p, const char * pEnd);


} // namespace tinyexpr
