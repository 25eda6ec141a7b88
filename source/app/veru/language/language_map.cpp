#include "veru/language/language_map.h"
#include "veru/language/language.h"
#include "veru/exception/no_memory.h"
#include "veru/file/path.h"
#include "veru/matter/settings_access.h"

#include <new>


namespace user
{


   language_map::language_map()
   {

   }


   language_map::~language_map()
   {

   }


   ::user::language * language_map::defer_create_language(const ::string & strName)
   {

      auto & planguage = m_maplanguage[strName];

      if (!planguage)
      {

         auto planguageNew = new (::std::nothrow) ::user::language();

         if (!planguageNew)
         {

            throw ::no_memory();

         }

         planguage = ::pointer < ::user::language >::initialize_new(this, planguageNew);

      }

      planguage->m_strName = strName;

      return planguage;

   }


   void language_map::set_language_table(const ::user::language_table_entry * planguagetable)
   {

      m_planguagetable = planguagetable;

      for (auto pentry = planguagetable; pentry && pentry->m_pszName; pentry++)
      {

         ::string strName(pentry->m_pszName);

         m_straName.add(strName);

         defer_create_language(strName)->m_iId = (int) pentry->m_iId;

      }

   }


   ::string language_map::get_language_text(const ::scoped_string & scopedstrName, bool bPartial)
   {

      auto pnode = m_maplanguage.find_node(::string(scopedstrName));

      if (!pnode || !pnode->m_value)
      {

         return {};

      }

      return pnode->m_value->get_po_text(bPartial);

   }


   ::string language_map::get_language()
   {

      return m_planguageCurrent ? m_planguageCurrent->m_strName : ::string();

   }


   ::string language_map::string_table_text(const ::string & strFolder)
   {

      auto psettingsaccess = ::get_settings_access();

      if (!psettingsaccess)
      {

         return {};

      }

      return psettingsaccess->read_text(::file::path(strFolder + "/stringtable.po"));

   }


   bool language_map::set_language(const ::string_array & straFolder, const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      if (strName.is_empty())
      {

         return false;

      }

      auto planguage = defer_create_language(strName);

      if (planguage != m_planguageCurrent.m_p)
      {

         m_planguageCurrent = planguage;

      }

      bool bResult = false;

      if (m_planguagetable)
      {

         bResult = m_planguageCurrent->load(false);

      }
      else
      {

         for (auto i = straFolder.get_count() - 1; i >= 0; i--)
         {

            auto strText = string_table_text(straFolder.element_at(i));

            if (!strText.is_empty())
            {

               bResult = true;

            }

            parse_into_current(strText);

         }

      }

      m_strCurrent = strName;

      m_pmapCurrent = &m_planguageCurrent->m_mapString;

      return bResult;

   }


   bool language_map::set_default_language(const ::string_array & straFolder)
   {

      if (!m_planguagetable)
      {

         return set_language(straFolder, "_std");

      }

      if (!m_planguagetable->m_pszName)
      {

         return false;

      }

      return set_language(straFolder, m_planguagetable->m_pszName);

   }


   ::collection::index language_map::get_language_names(::string_array & straName)
   {

      return collect_translations(straName, "IDS_LANGUAGE", false);

   }


   ::string_array language_map::get_translations(const ::scoped_string & scopedstrMsgid, bool bLoadAllFully)
   {

      ::string_array stra;

      collect_translations(stra, scopedstrMsgid, bLoadAllFully);

      return stra;

   }


   ::collection::index language_map::collect_translations(::string_array & straOutput, const ::scoped_string & scopedstrMsgid, bool bLoadAllFully)
   {

      ::collection::index iCurrent = 0;

      for (::collection::index i = 0; i < m_straName.get_count(); i++)
      {

         if (m_straName.element_at(i) == m_strCurrent)
         {

            iCurrent = i;

         }

      }

      ::string strMsgid(scopedstrMsgid);

      for (::collection::index i = 0; i < m_straName.get_count(); i++)
      {

         auto pnode = m_maplanguage.find_node(m_straName.element_at(i));

         if (!pnode || !pnode->m_value)
         {

            straOutput.add(::string());

            continue;

         }

         auto & planguage = pnode->m_value;

         planguage->load(!(bLoadAllFully || i == iCurrent));

         straOutput.add(planguage->stored_text(strMsgid));

      }

      return iCurrent;

   }


   void language_map::parse_into_current(const ::scoped_string & scopedstrText)
   {

      if (!m_planguageCurrent)
      {

         return;

      }

      m_planguageCurrent->parse_po(scopedstrText, false);

   }


   ::string language_map::translate(const ::scoped_string & scopedstrMsgid)
   {

      if (!m_planguageCurrent)
      {

         return ::string(scopedstrMsgid);

      }

      return m_planguageCurrent->translate(scopedstrMsgid);

   }


} // namespace user
