#include "veru/operating_system/application.h"
#include "veru/operating_system/main_window.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace operating_system
{


   application::application() = default;


   application::~application() = default;


   void application::open_by_process_identifier(long long iProcessIdentifier)
   {

      m_processidentifier = iProcessIdentifier;

   }


   void application::open_by_module_path(const ::scoped_string &)
   {

      throw ::interface_only();

   }


   void application::set_texts(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2)
   {

      m_strText1 = scopedstr1;

      m_strText2 = scopedstr2;

   }


   void application::post_to_main_window(bool bExit)
   {

      ::pointer < ::operating_system::main_window > pmainwindow;

      try
      {

         ::factory::__øconstruct(this, factory_map(), pmainwindow);

      }
      catch (...)
      {

         throw ::exception(::error_failed);

      }

      pmainwindow->find_application_window(this);

      if (bExit)
      {

         pmainwindow->post_exit();

      }
      else
      {

         pmainwindow->post_close();

      }

   }


   void application::post_close()
   {

      post_to_main_window(false);

   }


   void application::post_exit()
   {

      post_to_main_window(true);

   }


   ::string application::get_title()
   {

      ::string strName = get_module_path().name();

      const char * psz = strName.c_str();

      const char * pszDot = nullptr;

      for (auto p = psz; *p; p++)
      {

         if (*p == '.')
         {

            pszDot = p;

         }

      }

      return pszDot ? ::string(psz, pszDot - psz) : strName;

   }


   void application::application_reserved_a()
   {

      throw ::interface_only();

   }


   ::file::path application::get_module_path()
   {

      auto psystem = ::platform::current_system();

      if (!psystem || !psystem->m_pnode)
      {

         return {};

      }

      return psystem->m_pnode->process_identifier_module_path(m_processidentifier);

   }


   void application::application_reserved_b()
   {

      throw ::interface_only();

   }


} // namespace operating_system
