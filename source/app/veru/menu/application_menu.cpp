#include "veru/menu/application_menu.h"
#include "veru/xml/document.h"

#include "veru/exception/no_memory.h"
#include "veru/trace/trace_statement.h"

#include <new>


namespace
{


   template < typename... ARGUMENTS >
   ::application_menu * new_application_menu(ARGUMENTS &&... arguments)
   {

      auto pmenu = new (::std::nothrow) ::application_menu(static_cast < ARGUMENTS && >(arguments)...);

      if (!pmenu)
      {

         throw ::no_memory();

      }

      return pmenu;

   }


} // namespace


application_menu::application_menu() = default;


application_menu::application_menu(const ::scoped_string & scopedstrName) :
   m_bPopup(true),
   m_strName(scopedstrName)
{

}


application_menu::application_menu(bool bFlag, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2) :
   m_strName(scopedstrName),
   m_atomCommand(atomCommand),
   m_strExtra1(scopedstrExtra1),
   m_strExtra2(scopedstrExtra2),
   m_bFlag(bFlag)
{

}


application_menu::~application_menu()
{

   tear_down();

}


::application_menu * application_menu::popup_at(long long & iPosition, const ::scoped_string & scopedstrName)
{

   auto pmenu = insert_child(iPosition, new_application_menu(scopedstrName));

   trace_information() << "application_menu::popup_at : " << ::string(scopedstrName);

   return pmenu;

}


::application_menu * application_menu::popup(const ::scoped_string & scopedstrName)
{

   for (auto & pmenu : *this)
   {

      if (pmenu && pmenu->is_popup() && pmenu->m_strName == scopedstrName)
      {

         return pmenu;

      }

   }

   trace_information() << "application_menu::popup : " << ::string(scopedstrName);

   long long iPosition = get_count();

   return popup_at(iPosition, scopedstrName);

}


::application_menu * application_menu::entry_at(long long & iPosition, bool bFlag, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2)
{

   return insert_child(iPosition, new_application_menu(bFlag, scopedstrName, atomCommand, scopedstrExtra1, scopedstrExtra2));

}


::application_menu * application_menu::add_entry(bool bFlag, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2)
{

   long long iPosition = get_count();

   return entry_at(iPosition, bFlag, scopedstrName, atomCommand, scopedstrExtra1, scopedstrExtra2);

}


::application_menu * application_menu::plain_entry_at(long long & iPosition, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2)
{

   return entry_at(iPosition, false, scopedstrName, atomCommand, scopedstrExtra1, scopedstrExtra2);

}


::application_menu * application_menu::flagged_entry_at(long long & iPosition, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2)
{

   return entry_at(iPosition, true, scopedstrName, atomCommand, scopedstrExtra1, scopedstrExtra2);

}


::application_menu * application_menu::entry(const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2)
{

   for (auto & pmenu : *this)
   {

      if (pmenu && pmenu->is_entry() && pmenu->m_atomCommand == atomCommand)
      {

         pmenu->m_strName = scopedstrName;

         pmenu->m_strExtra1 = scopedstrExtra1;

         pmenu->m_strExtra2 = scopedstrExtra2;

         return pmenu;

      }

   }

   long long iPosition = get_count();

   return plain_entry_at(iPosition, scopedstrName, atomCommand, scopedstrExtra1, scopedstrExtra2);

}


::application_menu * application_menu::add_flagged_entry(const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2)
{

   long long iPosition = get_count();

   return flagged_entry_at(iPosition, scopedstrName, atomCommand, scopedstrExtra1, scopedstrExtra2);

}


::application_menu * application_menu::separator_at(long long & iPosition)
{

   return plain_entry_at(iPosition, "", ::atom(1, APPLICATION_MENU_SEPARATOR_ID), "", "");

}


::application_menu * application_menu::add_separator()
{

   long long iPosition = get_count();

   return separator_at(iPosition);

}


bool application_menu::is_popup() const
{

   return has_element() || m_bPopup;

}


bool application_menu::is_entry() const
{

   return !is_popup();

}


::application_menu * application_menu::insert_child(long long & iPosition, ::application_menu * pmenuNew)
{

   // Owned from here on, so that a refused position frees it and leaves the tree as it was.
   auto pmenu = ::pointer < ::application_menu >::initialize_new(this, pmenuNew);

   insert_at(iPosition, pmenu);

   iPosition++;

   return pmenu;

}


void application_menu::tear_down()
{

   for (auto & pmenu : *this)
   {

      if (pmenu)
      {

         pmenu->tear_down();

      }

   }

   // A release lets no exception escape: one failing child never stops the others.
   erase_all();

}


bool application_menu::load_menu_document(const ::string & strDocument)
{

   auto pdocument = ::pointer < ::xml::document >::adopt(new ::xml::document());

   try
   {

      pdocument->load(strDocument);

   }
   catch (...)
   {

      return false;

   }

   auto pnodeRoot = pdocument->child_at(pdocument->m_iRootIndex);

   if (!pnodeRoot)
   {

      return false;

   }

   bool bAny = false;

   for (long long i = pnodeRoot->find_child("item"); i >= 0; i = pnodeRoot->find_child("item", i + 1))
   {

      auto pnodeItem = pnodeRoot->child_at(i);

      auto pstrId = pnodeItem->attribute("id");

      if (!pstrId || pstrId->is_empty())
      {

         continue;

      }

      add_entry(false, pnodeItem->get_value(), ::atom(*pstrId), "", "");

      bAny = true;

   }

   return bAny;

}
