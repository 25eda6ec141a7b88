#include "veru/atom/atom.h"

#include "veru/atom/type_name.h"
#include "veru/object/particle.h"

#include <cstring>
#include <new>
#include <typeinfo>


atom::atom(const char * psz) :
   m_uaWord{},
   m_etype(e_atom_null)
{

   if (::is_null_address(psz) || !*psz)
   {

      construct_text({});

      return;

   }

   construct_text(::string(psz));

}


atom::atom(const ::string & str) :
   m_uaWord{},
   m_etype(e_atom_null)
{

   construct_text(str);

}


atom::atom(const ::std::type_info & typeinfo) :
   atom(::demangled_type_name(typeinfo))
{

}


atom::atom(const ::particle * pparticle) :
   m_uaWord{},
   m_etype(e_atom_null)
{

   if (::is_null_address(pparticle))
   {

      return;

   }

   construct_text(::string(::demangled_type_name(typeid(*pparticle))));

}


atom::atom(const atom & atom) :
   m_uaWord{},
   m_etype(e_atom_null)
{

   if (atom.owns_text())
   {

      construct_text(atom.m_str);

   }
   else
   {

      copy_words(atom);

   }

   m_etype = atom.m_etype;

}


void atom::construct_text(const ::string & str)
{

   new (&m_str) ::string(str);

   m_etype = e_atom_text;

}


void atom::copy_words(const atom & atom)
{

   m_uaWord[0] = atom.m_uaWord[0];

   m_uaWord[1] = atom.m_uaWord[1];

   m_uaWord[2] = atom.m_uaWord[2];

}


atom & atom::assign(const atom & atom)
{

   if (this == &atom)
   {

      return *this;

   }

   if (!owns_text())
   {

      if (atom.owns_text())
      {

         new (&m_str) ::string(atom.m_str);

      }
      else
      {

         copy_words(atom);

      }

   }
   else if (atom.owns_text())
   {

      m_str = atom.m_str;

   }
   else
   {

      m_str.~string_base();

      copy_words(atom);

   }

   m_etype = atom.m_etype;

   return *this;

}


void atom::clear()
{

   if (owns_text())
   {

      m_str.~string_base();

   }

   m_uaWord[0] = 0;

   m_uaWord[1] = 0;

   m_uaWord[2] = 0;

   m_etype = e_atom_null;

}


bool atom::is_zero_text() const
{

   return has_text() && m_str.m_end - m_str.m_begin == 1 && *m_str.m_begin == '0';

}


bool atom::has_text() const
{

   if (!is_text())
   {

      return false;

   }

   auto pszBegin = m_str.m_begin;

   auto pszEnd = m_str.m_end;

   return !::is_null_address(pszBegin) && !::is_null_address(pszEnd) && pszBegin < pszEnd && *pszBegin != '\0';

}


unsigned int atom::hash() const
{

   unsigned int uKindHash = ((unsigned int) m_etype) << 24;

   if (m_etype < e_atom_text)
   {

      return uKindHash ^ (((unsigned int) (unsigned long long) m_iId) >> 8);

   }

   auto pszBegin = m_str.m_begin;

   auto pszEnd = m_str.m_end;

   if (::is_null_address(pszBegin) || ::is_null_address(pszEnd) || pszEnd <= pszBegin)
   {

      return uKindHash;

   }

   auto iLength = (long long) (pszEnd - pszBegin);

   auto p = (const unsigned char *) pszBegin;

   unsigned int h = 0;

   long long iGroupEnd = iLength - iLength % 4;

   for (long long i = 0; i < iGroupEnd; i += 4)
   {

      unsigned int uGroup = (unsigned int) p[i] | ((unsigned int) p[i + 1] << 8) | ((unsigned int) p[i + 2] << 16) | ((unsigned int) p[i + 3] << 24);

      h = h * 32u + uGroup;

   }

   for (long long i = iLength - 1; i >= iGroupEnd; i--)
   {

      h = h * 32u + (unsigned int) (int) (signed char) p[i];

   }

   return uKindHash ^ h;

}


::string atom::as_string() const
{

   ::string str;

   format_text(str);

   return str;

}


void atom::format_text(::string & str) const
{

   if (m_etype == e_atom_null)
   {

      str = "(null)";

      return;

   }

   if (m_etype == e_atom_empty)
   {

      str = "(empty)";

      return;

   }

   if (owns_text())
   {

      str = m_str;

      return;

   }

   if (is_text())
   {

      if (::is_null_address(m_str.m_begin) || m_str.m_end <= m_str.m_begin)
      {

         str.clear();

         return;

      }

      str.assign_chars(m_str.m_begin, (long long) (m_str.m_end - m_str.m_begin));

      return;

   }

   if (m_etype >= 0)
   {

      str.format("%lld", m_iId);

      return;

   }

   // The kind itself, not a constant, so that kinds stay apart in traces.
   str.format("(atom : type:%d,body:%llu)", m_etype, (unsigned long long) m_iId);

}


bool atom::operator == (const atom & atom) const
{

   if (m_etype != atom.m_etype)
   {

      return false;

   }

   if (m_etype < e_atom_text)
   {

      return m_iId == atom.m_iId;

   }

   auto iLength = (long long) (m_str.m_end - m_str.m_begin);

   auto iLengthOther = (long long) (atom.m_str.m_end - atom.m_str.m_begin);

   if (iLength != iLengthOther)
   {

      return false;

   }

   return iLength <= 0 || ::memcmp(m_str.m_begin, atom.m_str.m_begin, (size_t) iLength) == 0;

}
