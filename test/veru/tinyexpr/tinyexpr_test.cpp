#include "veru/tinyexpr/tinyexpr.h"

#include "veru/tinyexpr/te_expr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>


namespace
{


   struct value_case
   {

      const char * m_pszText;
      double m_dExpected;

   };


   std::uint64_t bits_of(double d)
   {

      std::uint64_t u;

      std::memcpy(&u, &d, sizeof(u));

      return u;

   }


   void expect_values(const value_case * pcase, size_t c)
   {

      for (size_t i = 0; i < c; i++)
      {

         EXPECT_DOUBLE_EQ(tinyexpr::interpret(pcase[i].m_pszText), pcase[i].m_dExpected) << "expression: \"" << pcase[i].m_pszText << "\"";

      }

   }


} // namespace


TEST(Tinyexpr, Interpret_OperatorsPrecedenceAndAssociativity)
{

   const value_case casea[] =
   {
      {"1+2*3", 7}, {"(1+2)*3", 9}, {"2^3^2", 64}, {"-2^2", 4}, {"2^-2", 0.25}, {"--2", 2},
      {"7%3", 1}, {"-7%3", -1}, {"1,2", 2}, {"(1,2)", 2}, {"10-4-3", 3}, {"8/4/2", 1},
      {"+-+3", -3}, {"2*(3+4)^2", 98}, {"1e3", 1000}, {".5", 0.5}, {" 1 +\t2 ", 3}, {"1\r\n+2", 3},
   };

   expect_values(casea, std::size(casea));

}


TEST(Tinyexpr, Interpret_BuiltinConstantsAndFunctions)
{

   const double dPi = 3.141592653589793;

   const value_case casea[] =
   {
      {"pi", dPi}, {"pi()", dPi}, {"pi/2*2", dPi}, {"e^1", 2.718281828459045}, {"log 100", 2}, {"ln e", 1},
      {"log10(1000)", 3}, {"atan2(1,1)", dPi / 4}, {"sqrt 2", std::sqrt(2.0)}, {"sin 2^2", std::pow(std::sin(2.0), 2)},
      {"abs -3", 3}, {"sin(2)", std::sin(2.0)}, {"pow(2,10)", 1024}, {"fac 12", 479001600}, {"fac 5.9", 120},
      {"fac 0", 1}, {"ncr(5,2)", 10}, {"npr(5,2)", 20}, {"ncr(5,5)", 1}, {"ncr(30,15)", 155117520},
      {"exp 0", 1}, {"cos 0", 1}, {"cosh 0", 1}, {"sinh 0", 0}, {"tan 0", 0}, {"tanh 0", 0},
      {"asin 1", dPi / 2}, {"acos 1", 0}, {"atan 1", dPi / 4},
   };

   expect_values(casea, std::size(casea));

}


TEST(Tinyexpr, Interpret_OverflowingCountsAreInfinite)
{

   const char * const pszaText[] = {"fac 13", "fac 5000000000", "ncr(40,20)", "1/0", "1e400"};

   for (auto pszText : pszaText)
   {

      EXPECT_EQ(tinyexpr::interpret(pszText), HUGE_VAL) << "expression: \"" << pszText << "\"";

   }

   EXPECT_EQ(tinyexpr::interpret("1e-400"), 0.0);

}


TEST(Tinyexpr, Interpret_MalformedTextIsQuietNaN)
{

   const char * const pszaText[] =
   {
      "PI", "Sin(1)", "2 3", "2(3)", "(1+2", "1+2)", "1+", "", "   ", "2e", "pi(1)", "pow(2)", "pow(2,3,4)",
      "pow 2,3", "fac -1", "ncr(2,5)", "ncr(-1,0)", "npr(2,5)", "x", "1 $ 2", "sqrt -1", "0/0", "()", ".", "1..2",
   };

   for (auto pszText : pszaText)
   {

      auto d = tinyexpr::interpret(pszText);

      EXPECT_TRUE(std::isnan(d)) << "expression: \"" << pszText << "\"";

   }

   const char * const pszaSyntax[] = {"PI", "Sin(1)", "2 3", "(1+2", "1+", ""};

   for (auto pszText : pszaSyntax)
   {

      EXPECT_EQ(bits_of(tinyexpr::interpret(pszText)), 0x7FF8000000000000ull) << "expression: \"" << pszText << "\"";

   }

   EXPECT_TRUE(std::isnan(tinyexpr::interpret(nullptr)));

}


TEST(Tinyexpr, Interpret_DecimalPointIsDotWhateverTheLocale)
{

   const char * pszaLocale[] = {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "German_Germany.1252"};

   std::string strOld = std::setlocale(LC_NUMERIC, nullptr);

   for (auto pszLocale : pszaLocale)
   {

      if (std::setlocale(LC_NUMERIC, pszLocale))
      {

         break;

      }

   }

   if (*std::localeconv()->decimal_point != ',')
   {

      std::setlocale(LC_NUMERIC, strOld.c_str());

      GTEST_SKIP() << "no decimal-comma locale on this system";

   }

   EXPECT_DOUBLE_EQ(tinyexpr::interpret("1.5+0.25"), 1.75) << "locale " << std::setlocale(LC_NUMERIC, nullptr);

   EXPECT_TRUE(std::isnan(tinyexpr::interpret("1,5*"))) << "a comma is the list operator, not a decimal point";

   std::setlocale(LC_NUMERIC, strOld.c_str());

}


TEST(Tinyexpr, Interpret_CraftedDepthAndLengthGiveNaNWithoutOverflow)
{

   std::string strNested(100000, '(');

   strNested += "1";

   strNested += std::string(100000, ')');

   EXPECT_TRUE(std::isnan(tinyexpr::interpret(strNested.c_str()))) << "100000 nested parentheses";

   std::string strSigned;

   for (int i = 0; i < 100000; i++)
   {

      strSigned += "sin ";

   }

   strSigned += "1";

   EXPECT_TRUE(std::isnan(tinyexpr::interpret(strSigned.c_str()))) << "100000 nested function calls";

   std::string strLong = "1";

   for (int i = 0; i < 100000; i++)
   {

      strLong += "+1";

   }

   EXPECT_TRUE(std::isnan(tinyexpr::interpret(strLong.c_str()))) << "200001 tokens";

   std::string strModerate(100, '(');

   strModerate += "2";

   strModerate += std::string(100, ')');

   EXPECT_DOUBLE_EQ(tinyexpr::interpret(strModerate.c_str()), 2.0) << "100 nested parentheses";

}


namespace
{


   double add_context(void * pContext, double a)
   {

      return *(double *) pContext + a;

   }


   // The seven arguments as the digits of one number, so that each must reach its own place.
   double digits_context(void * pContext, double a, double b, double c, double d, double e, double f, double g)
   {

      return *(double *) pContext + ((((((a * 10 + b) * 10 + c) * 10 + d) * 10 + e) * 10 + f) * 10 + g);

   }


   // Parses the whole text with the caller's table; null when it is not one expression.
   tinyexpr::te_expr * parse_with(const char * pszText, const tinyexpr::te_variable * pvariablea, int cVariable)
   {

      tinyexpr::state s = {};

      s.m_pszStart = pszText;

      s.m_pszNext = s.m_pszStart;

      s.m_pvariableLookup = pvariablea;

      s.m_iLookupLength = cVariable;

      tinyexpr::next_token(&s);

      auto pexpr = tinyexpr::parse_list(&s);

      if (s.m_iToken != tinyexpr::e_token_end)
      {

         tinyexpr::free_node(pexpr);

         return nullptr;

      }

      return pexpr;

   }


} // namespace


TEST(Tinyexpr, BuildingBlocks_CallerTableOfVariablesAndClosures)
{

   double dX = 3.0;

   double dOffset = 10.0;

   const tinyexpr::te_variable variablea[] =
   {
      {"x", &dX, tinyexpr::e_kind_variable, nullptr},
      {"shift", (const void *) (tinyexpr::te_function) &add_context, tinyexpr::e_kind_closure0 + 1, &dOffset},
   };

   tinyexpr::state s = {};

   s.m_pszStart = "shift x*2";

   s.m_pszNext = s.m_pszStart;

   s.m_pvariableLookup = variablea;

   s.m_iLookupLength = 2;

   tinyexpr::next_token(&s);

   auto pexpr = tinyexpr::parse_list(&s);

   ASSERT_EQ(s.m_iToken, tinyexpr::e_token_end);

   tinyexpr::fold_constants(pexpr);

   EXPECT_DOUBLE_EQ(tinyexpr::evaluate(pexpr), 26.0) << "(shift x)*2, not folded: closures are not pure";

   dX = 5.0;

   EXPECT_DOUBLE_EQ(tinyexpr::evaluate(pexpr), 30.0) << "a variable is read at evaluation";

   tinyexpr::free_node(pexpr);

   const tinyexpr::te_variable variableaDigits[] =
   {
      {"digits", (const void *) (tinyexpr::te_function) &digits_context, tinyexpr::e_kind_closure0 + 7, &dOffset},
   };

   auto pexprDigits = parse_with("digits(1, 2, 3, 4, 5, 6, 7)", variableaDigits, 1);

   ASSERT_NE(pexprDigits, nullptr);

   EXPECT_DOUBLE_EQ(tinyexpr::evaluate(pexprDigits), 1234577.0) << "a closure of seven arguments gets each in its place";

   tinyexpr::free_node(pexprDigits);

   auto pexprPure = parse_with("1 + 2 * sqrt(9)", nullptr, 0);

   ASSERT_NE(pexprPure, nullptr);

   tinyexpr::fold_constants(pexprPure);

   EXPECT_EQ(pexprPure->m_iKind, tinyexpr::e_kind_constant) << "built-ins fold into one constant";

   EXPECT_DOUBLE_EQ(pexprPure->m_value.m_dValue, 7.0);

   tinyexpr::free_node(pexprPure);

}
