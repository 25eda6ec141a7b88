#include "veru/atom/atom.h"


void atom::parse_quoted(::scoped_string & scopedstrCursor)
{

   scopedstrCursor.advance_begin(::scoped_string::trim_left_range(scopedstrCursor).m_begin);

   auto pszOpen = scopedstrCursor.m_begin;

   scopedstrCursor.consume_quoted();

   auto pszAfter = scopedstrCursor.m_begin;

   if (pszAfter - pszOpen < 2)
   {

      *this = ::atom(::string());

      return;

   }

   *this = ::atom(::string(pszOpen + 1, (long long) (pszAfter - pszOpen - 2)));

}


void atom::copy(const atom & atom, ::atom & atomOut)
{

   atomOut = atom;

}


::string atom::concatenate_c_string(const char * psz) const
{

   ::string str;

   format_text(str);

   return ::string::concatenate_c_string(str, psz);

}
