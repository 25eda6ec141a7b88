#include "veru/tinyexpr/te_expr.h"

#include "veru/collection/raw_array.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>


namespace tinyexpr
{


   int kind_variant(int iKind)
   {

      return iKind & 0x1F;

   }


   int kind_arity(int iKind)
   {

      return (iKind & 0x18) != 0 ? (iKind & 7) : 0;

   }


   bool is_function_kind(int iKind)
   {

      return (kind_variant(iKind) & 0x18) == e_kind_function0;

   }


   bool is_closure_kind(int iKind)
   {

      return (kind_variant(iKind) & 0x18) == e_kind_closure0;

   }


   namespace
   {


      ::collection::count slot_count(int iKind)
      {

         return kind_arity(iKind) + (is_closure_kind(iKind) ? 1 : 0);

      }


      te_expr * parameter(const te_expr * pexpr, int i)
      {

         return (te_expr *) pexpr->m_parameters[i];

      }


      using f0 = double (*)();
      using f1 = double (*)(double);
      using f2 = double (*)(double, double);
      using f3 = double (*)(double, double, double);
      using f4 = double (*)(double, double, double, double);
      using f5 = double (*)(double, double, double, double, double);
      using f6 = double (*)(double, double, double, double, double, double);
      using f7 = double (*)(double, double, double, double, double, double, double);

      using c0 = double (*)(void *);
      using c1 = double (*)(void *, double);
      using c2 = double (*)(void *, double, double);
      using c3 = double (*)(void *, double, double, double);
      using c4 = double (*)(void *, double, double, double, double);
      using c5 = double (*)(void *, double, double, double, double, double);
      using c6 = double (*)(void *, double, double, double, double, double, double);
      using c7 = double (*)(void *, double, double, double, double, double, double, double);


      double call_function(te_function pfunction, int iArity, const double * a)
      {

         switch (iArity)
         {
         case 0: return ((f0) pfunction)();
         case 1: return ((f1) pfunction)(a[0]);
         case 2: return ((f2) pfunction)(a[0], a[1]);
         case 3: return ((f3) pfunction)(a[0], a[1], a[2]);
         case 4: return ((f4) pfunction)(a[0], a[1], a[2], a[3]);
         case 5: return ((f5) pfunction)(a[0], a[1], a[2], a[3], a[4]);
         case 6: return ((f6) pfunction)(a[0], a[1], a[2], a[3], a[4], a[5]);
         default: return ((f7) pfunction)(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
         }

      }


      double call_closure(te_function pfunction, void * pContext, int iArity, const double * a)
      {

         switch (iArity)
         {
         case 0: return ((c0) pfunction)(pContext);
         case 1: return ((c1) pfunction)(pContext, a[0]);
         case 2: return ((c2) pfunction)(pContext, a[0], a[1]);
         case 3: return ((c3) pfunction)(pContext, a[0], a[1], a[2]);
         case 4: return ((c4) pfunction)(pContext, a[0], a[1], a[2], a[3]);
         case 5: return ((c5) pfunction)(pContext, a[0], a[1], a[2], a[3], a[4]);
         case 6: return ((c6) pfunction)(pContext, a[0], a[1], a[2], a[3], a[4], a[5]);
         default: return ((c7) pfunction)(pContext, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
         }

      }


   } // namespace


   te_expr * new_node(int iKind, std::initializer_list < te_expr * > children)
   {

      ::raw_array < te_expr * > childrena;

      for (auto pchild : children)
      {

         childrena.add(pchild);

      }

      auto cSlot = slot_count(iKind);

      auto iSize = offsetof(te_expr, m_parameters) + sizeof(void *) * (size_t) (cSlot > 0 ? cSlot : 1);

      auto pexpr = (te_expr *) std::calloc(1, iSize);

      if (!pexpr)
      {

         return nullptr;

      }

      for (::collection::index i = 0; i < childrena.get_count() && i < cSlot; i++)
      {

         pexpr->m_parameters[i] = childrena[i];

      }

      pexpr->m_iKind = iKind;

      return pexpr;

   }


   void free_parameters(te_expr * pexpr)
   {

      if (!pexpr)
      {

         return;

      }

      auto iArity = kind_arity(pexpr->m_iKind);

      for (int i = 0; i < iArity; i++)
      {

         free_node(parameter(pexpr, i));

      }

   }


   void free_node(te_expr * pexpr)
   {

      if (!pexpr)
      {

         return;

      }

      free_parameters(pexpr);

      std::free(pexpr);

   }


   double evaluate(const te_expr * pexpr)
   {

      if (!pexpr)
      {

         return std::numeric_limits < double >::quiet_NaN();

      }

      auto iKind = pexpr->m_iKind;

      if (kind_variant(iKind) == e_kind_constant)
      {

         return pexpr->m_value.m_dValue;

      }

      if (kind_variant(iKind) == e_kind_variable)
      {

         return *pexpr->m_value.m_pdBound;

      }

      if (!is_function_kind(iKind) && !is_closure_kind(iKind))
      {

         return std::numeric_limits < double >::quiet_NaN();

      }

      auto iArity = kind_arity(iKind);

      double a[7] = {};

      for (int i = 0; i < iArity; i++)
      {

         a[i] = evaluate(parameter(pexpr, i));

      }

      if (is_closure_kind(iKind))
      {

         return call_closure(pexpr->m_value.m_pfunction, pexpr->m_parameters[iArity], iArity, a);

      }

      return call_function(pexpr->m_value.m_pfunction, iArity, a);

   }


   void fold_constants(te_expr * pexpr)
   {

      if (!pexpr || !(pexpr->m_iKind & e_kind_pure))
      {

         return;

      }

      auto iArity = kind_arity(pexpr->m_iKind);

      bool bAllConstant = true;

      for (int i = 0; i < iArity; i++)
      {

         auto pparameter = parameter(pexpr, i);

         fold_constants(pparameter);

         if (!pparameter || kind_variant(pparameter->m_iKind) != e_kind_constant)
         {

            bAllConstant = false;

         }

      }

      if (!bAllConstant)
      {

         return;

      }

      auto dValue = evaluate(pexpr);

      free_parameters(pexpr);

      pexpr->m_iKind = e_kind_constant;

      pexpr->m_value.m_dValue = dValue;

   }


   double add(double a, double b) { return a + b; }
   double subtract(double a, double b) { return a - b; }
   double multiply(double a, double b) { return a * b; }
   double divide(double a, double b) { return a / b; }
   double power(double a, double b) { return std::pow(a, b); }
   double remainder(double a, double b) { return std::fmod(a, b); }
   double negate(double a) { return -a; }
   double comma(double, double b) { return b; }


} // namespace tinyexpr
