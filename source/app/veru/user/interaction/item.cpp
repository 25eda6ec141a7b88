#include "veru/user/interaction/item.h"

#include "veru/draw2d/path.h"

#include "veru/string/range.h"

#include <cstring>


item::item(::enum_element eelement, long long iItem) :
   m_eelement(eelement),
   m_iItem(iItem)
{

}


item::item(::enum_element eelement, const ::atom &) :
   m_eelement(eelement),
   m_iItem(-1)
{

}


item::~item() = default;


bool item::item_flag(::user::item_base *, long long)
{

   return false;

}


::string item::item_text(::user::item_base *, long long)
{

   return {};

}


long long item::item_number(::user::item_base *, long long)
{

   return -1;

}


::particle * item::item_object(::user::item_base *, long long)
{

   return nullptr;

}


void item::copy_type_name(char * pszBuffer, long long iBufferSize)
{

   if (!pszBuffer || iBufferSize <= 0)
   {

      return;

   }

   char szBase[256];

   ::subparticle::copy_type_name(szBase, sizeof(szBase));

   // The base copy leaves no terminator when the name fills the buffer.
   szBase[sizeof(szBase) - 1] = '\0';

   ::string str(szBase);

   str.append_format("(%s, item=%lld)", ::element_text(m_eelement).c_str(), m_iItem);

   auto iCopy = str.length() < iBufferSize ? str.length() : iBufferSize - 1;

   ::memcpy(pszBuffer, str.c_str(), (size_t) iCopy);

   pszBuffer[iCopy] = '\0';

}


bool item::is_ok()
{

   return m_eelement != ::e_element_none;

}


::item_identity item::identity() const
{

   return { m_eelement, m_iItem, m_iIndex2, m_iIndex3 };

}


bool item::is_set(const ::item * pitem)
{

   if (::is_null_address(pitem))
   {

      return false;

   }

   return pitem->identity().is_set();

}


::string element_text(::enum_element eelement)
{

   if (eelement == ::e_element_none)
   {

      return "e_element_none";

   }

   if (eelement == ::e_element_item)
   {

      return "e_element_item";

   }

   ::string str;

   str.format("(enum_element=%lld)", (long long) eelement);

   return str;

}
