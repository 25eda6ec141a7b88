#include "veru/windowing/icon.h"

#include "veru/exception/interface_only.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"


namespace windowing
{


   icon::icon() = default;


   icon::~icon() = default;


   ::string icon::get_name()
   {

      return m_strName;

   }


   void icon::set_name(const ::string & strName)
   {

      m_strName = strName;

   }


   void icon::on_icon_loaded()
   {

   }


   void * icon::get_os_icon(int)
   {

      return nullptr;

   }


   void icon::load_file(const ::file::path & path)
   {

      auto pfilecontext = ::is_set(m_pcontext) ? m_pcontext->get_file_context() : nullptr;

      load_os_file(::is_set(pfilecontext) ? pfilecontext->defer_process_path(path) : path);

   }


   void icon::set_tray_name(const ::string & strName)
   {

      m_strName = strName;

   }


   void icon::load_os_file(const ::file::path &)
   {

      throw ::interface_only();

   }


   void icon::load_os_resource(int)
   {

      throw ::interface_only();

   }


   void * icon::get_os_data()
   {

      return nullptr;

   }


   long long icon::finalize()
   {

      m_strName.clear();

      return ::particle::finalize();

   }


} // namespace windowing
