#pragma once


#include "veru/atom/atom.h"
#include "veru/menu/application_menu.h"

#include <string>
#include <vector>


namespace menu_test
{


   // "command=caption" of each entry in order; empty when the menu is none or no entry list.
   inline std::vector < std::string > menu_entries(::menu::menu * pmenu)
   {

      std::vector < std::string > straEntries;

      auto papplicationmenu = dynamic_cast < ::application_menu * >(pmenu);

      for (long long i = 0; papplicationmenu && i < papplicationmenu->get_count(); i++)
      {

         auto & pentry = papplicationmenu->element_at(i);

         straEntries.push_back(std::string(pentry->m_atomCommand.as_string().c_str()) + "=" + pentry->m_strName.c_str());

      }

      return straEntries;

   }


} // namespace menu_test
