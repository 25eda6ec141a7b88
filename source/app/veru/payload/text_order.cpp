#include "veru/payload/text_order.h"

#include "veru/atom/atom.h"
#include "veru/string/range.h"


namespace
{


   int order_sign(long long i)
   {

      return i < 0 ? -1 : (i > 0 ? 1 : 0);

   }


   int text_order(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2, int (* pfnOrder)(const char *, const char *, long long))
   {

      bool bEmpty1 = scopedstr1.is_empty();

      bool bEmpty2 = scopedstr2.is_empty();

      if (bEmpty1 || bEmpty2)
      {

         return order_sign((long long) !bEmpty1 - (long long) !bEmpty2);

      }

      auto c1 = scopedstr1.length();

      auto c2 = scopedstr2.length();

      int iOrder = pfnOrder(scopedstr1.begin(), scopedstr2.begin(), c1 < c2 ? c1 : c2);

      if (iOrder != 0)
      {

         return order_sign(iOrder);

      }

      return order_sign(c1 - c2);

   }


   ::scoped_string atom_own_text(const ::atom & atom)
   {

      if (!atom.is_text() || !atom.has_text())
      {

         return {};

      }

      return ::scoped_string(atom.m_str);

   }


} // namespace


int case_insensitive_order(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2)
{

   return text_order(scopedstr1, scopedstr2, ::string_order_ci);

}


int exact_order(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2)
{

   return text_order(scopedstr1, scopedstr2, ::string_order);

}


int atom_order_ignoring_case(const ::atom & atom, const ::scoped_string & scopedstr)
{

   return case_insensitive_order(atom_own_text(atom), scopedstr);

}


bool atom_is_zero_text(const ::atom & atom)
{

   auto scopedstr = atom_own_text(atom);

   return scopedstr.length() == 1 && *scopedstr.begin() == '0';

}
