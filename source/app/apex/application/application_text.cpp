#include "apex/application/application.h"

#include "veru/object/critical_section_lock.h"
#include "veru/property/property_set.h"


namespace apex
{


   bool application::load_text_for_atom(::string & strText, const ::atom & atom)
   {

      return load_text(strText, atom, true);

   }


   bool application::load_text(::string &, const ::atom &, bool)
   {

      return false;

   }


   ::string & application::get_text_for_atom(::string & strText, const ::atom & atom)
   {

      ::critical_section_lock lock(&m_pcriticalsectionTextCache);

      if (auto pnode = m_mapTextCache.find_node(atom))
      {

         strText = pnode->m_value;

         return strText;

      }

      if (load_text_for_atom(strText, atom))
      {

         m_mapTextCache[atom] = strText;

         return strText;

      }

      atom.format_text(strText);

      return strText;

   }


   void application::handle_install_request()
   {

      touch_time_stamp(0, 0, 0);

      bool bInstall = is_property_true("install");

      if (bInstall)
      {

         on_install();

      }
      else if (is_property_true("uninstall"))
      {

         on_uninstall();

      }

      touch_time_stamp(0, 0, 0);

      trace_information_format("apex::application .2");

      if (bInstall)
      {

         platform_install();

      }

      trace_error_format("1.1");

      trace_information_format("success");

   }


   bool application::platform_install()
   {

      return false;

   }


} // namespace apex
