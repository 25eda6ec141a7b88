#pragma once


namespace tinyexpr
{


   // The value of an arithmetic expression typed where a number is expected, or a
   // quiet NaN when the text is not one complete expression. Numbers use '.' as the
   // decimal point whatever the locale.
   double interpret(const char * pszExpression);


} // namespace tinyexpr
