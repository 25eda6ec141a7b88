#include "veru/tinyexpr/te_expr.h"

#include <cmath>
#include <cstring>
#include <limits>


namespace tinyexpr
{


   namespace
   {


      constexpr double max_unsigned = 4294967295.0;


      double infinity()
      {

         return std::numeric_limits < double >::infinity();

      }


      double not_a_number()
      {

         return std::numeric_limits < double >::quiet_NaN();

      }


      double constant_e() { return 2.718281828459045; }
      double constant_pi() { return 3.141592653589793; }

      double absolute(double a) { return std::fabs(a); }
      double arc_cosine(double a) { return std::acos(a); }
      double arc_sine(double a) { return std::asin(a); }
      double arc_tangent(double a) { return std::atan(a); }
      double arc_tangent2(double a, double b) { return std::atan2(a, b); }
      double cosine(double a) { return std::cos(a); }
      double hyperbolic_cosine(double a) { return std::cosh(a); }
      double exponential(double a) { return std::exp(a); }
      double natural_logarithm(double a) { return std::log(a); }
      double decimal_logarithm(double a) { return std::log10(a); }
      double sine(double a) { return std::sin(a); }
      double hyperbolic_sine(double a) { return std::sinh(a); }
      double square_root(double a) { return std::sqrt(a); }
      double tangent(double a) { return std::tan(a); }
      double hyperbolic_tangent(double a) { return std::tanh(a); }


      // Products stay in unsigned 32-bit arithmetic; passing its range gives +infinity.
      double factorial(double a)
      {

         if (a < 0.0 || std::isnan(a))
         {

            return not_a_number();

         }

         if (a > max_unsigned)
         {

            return infinity();

         }

         auto n = (unsigned int) a;

         unsigned long long uResult = 1;

         for (unsigned long long i = 2; i <= n; i++)
         {

            uResult *= i;

            if (uResult > 0xFFFFFFFFull)
            {

               return infinity();

            }

         }

         return (double) uResult;

      }


      double combinations(double n, double r)
      {

         if (n < 0.0 || r < 0.0 || n < r || std::isnan(n) || std::isnan(r))
         {

            return not_a_number();

         }

         if (n > max_unsigned || r > max_unsigned)
         {

            return infinity();

         }

         auto un = (unsigned long long) (unsigned int) n;

         auto ur = (unsigned long long) (unsigned int) r;

         if (ur > un / 2)
         {

            ur = un - ur;

         }

         unsigned long long uResult = 1;

         for (unsigned long long i = 1; i <= ur; i++)
         {

            auto uProduct = uResult * (un - ur + i);

            if (uProduct > 0xFFFFFFFFull)
            {

               return infinity();

            }

            uResult = uProduct / i;

         }

         return (double) uResult;

      }


      double permutations(double n, double r)
      {

         return combinations(n, r) * factorial(r);

      }


      template < typename FUNCTION >
      const void * address_of(FUNCTION pfunction)
      {

         return (const void *) (te_function) pfunction;

      }


      constexpr int pure0 = e_kind_function0 | e_kind_pure;
      constexpr int pure1 = (e_kind_function0 + 1) | e_kind_pure;
      constexpr int pure2 = (e_kind_function0 + 2) | e_kind_pure;


      const te_variable g_builtina[] =
      {
         {"abs", address_of(&absolute), pure1, nullptr},
         {"acos", address_of(&arc_cosine), pure1, nullptr},
         {"asin", address_of(&arc_sine), pure1, nullptr},
         {"atan", address_of(&arc_tangent), pure1, nullptr},
         {"atan2", address_of(&arc_tangent2), pure2, nullptr},
         {"cos", address_of(&cosine), pure1, nullptr},
         {"cosh", address_of(&hyperbolic_cosine), pure1, nullptr},
         {"e", address_of(&constant_e), pure0, nullptr},
         {"exp", address_of(&exponential), pure1, nullptr},
         {"fac", address_of(&factorial), pure1, nullptr},
         {"ln", address_of(&natural_logarithm), pure1, nullptr},
         {"log", address_of(&decimal_logarithm), pure1, nullptr},
         {"log10", address_of(&decimal_logarithm), pure1, nullptr},
         {"ncr", address_of(&combinations), pure2, nullptr},
         {"npr", address_of(&permutations), pure2, nullptr},
         {"pi", address_of(&constant_pi), pure0, nullptr},
         {"pow", address_of(&power), pure2, nullptr},
         {"sin", address_of(&sine), pure1, nullptr},
         {"sinh", address_of(&hyperbolic_sine), pure1, nullptr},
         {"sqrt", address_of(&square_root), pure1, nullptr},
         {"tan", address_of(&tangent), pure1, nullptr},
         {"tanh", address_of(&hyperbolic_tangent), pure1, nullptr},
      };


      constexpr int builtin_count = (int) (sizeof(g_builtina) / sizeof(g_builtina[0]));

      static_assert(builtin_count == 22);


      // Byte order of the identifier against a NUL-terminated name; a name that is
      // longer than the identifier but begins with it orders after it.
      int order_identifier(const char * pszName, const char * pszIdentifier, int iLength)
      {

         auto iCompare = std::strncmp(pszIdentifier, pszName, (size_t) iLength);

         if (iCompare != 0)
         {

            return iCompare;

         }

         return pszName[iLength] == '\0' ? 0 : -1;

      }


   } // namespace


   const te_variable * find_builtin(const char * pszName, int iLength)
   {

      int iLow = 0;

      int iHigh = builtin_count - 1;

      while (iLow <= iHigh)
      {

         int iMiddle = iLow + (iHigh - iLow) / 2;

         auto iOrder = order_identifier(g_builtina[iMiddle].m_pszName, pszName, iLength);

         if (iOrder == 0)
         {

            return &g_builtina[iMiddle];

         }

         if (iOrder > 0)
         {

            iLow = iMiddle + 1;

         }
         else
         {

            iHigh = iMiddle - 1;

         }

      }

      return nullptr;

   }


} // namespace tinyexpr
