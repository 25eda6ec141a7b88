#include "veru/windowing/icon.h"

#include "veru/exception/interface_only.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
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


   bool icon::attach_os_icon(void *)
   {

      return false;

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


   void icon::get_sizes(::array < ::size_type < int > > & sizea)
   {

      sizea.set_size(0);

   }


   void * icon::get_hicon(const ::size_type < int > &)
   {

      return nullptr;

   }


   void icon::load_app_icon()
   {

      load_matter("main/icon.png");

   }


   void icon::load_matter(const ::string & strMatter)
   {

      ::file::path path("matter://" + strMatter);

      load_file(::is_set(m_pcontext) ? m_pcontext->resolve_path(path) : path);

   }


   ::pointer < ::image::image > icon::get_image_of_size(const ::size_type < int > &)
   {

      return {};

   }


   long long icon::finalize()
   {

      m_strName.clear();

      return ::particle::finalize();

   }


} // namespace windowing
