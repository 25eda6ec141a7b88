#pragma once


#include "veru/collection/array.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace file { class path; }
namespace image { class image; }


namespace windowing
{


   // A window or notification-area icon; the platform loads and holds its native images.
   class icon :
      virtual public ::particle
   {
   public:


      ::string m_strName;


      icon();
      ~icon() override;


      virtual ::string get_name();
      virtual void set_name(const ::string & strName);
      // The platform's.
      virtual void on_icon_loaded();
      // The native image at the size; none in this base.
      virtual void * get_os_icon(int iSize);
      // Resolves the path through the context's file access, then hands it to load_os_file.
      virtual void load_file(const ::file::path & path);
      virtual void set_tray_name(const ::string & strName);
      virtual void load_os_file(const ::file::path & path);
      virtual void load_os_resource(int iResource);
      virtual void * get_os_data();
      // The sizes the icon holds; none in this base.
      virtual void get_sizes(::array < ::size_type < int > > & sizea);
      // The platform's native icon of the size; none in this base.
      virtual void * get_hicon(const ::size_type < int > & size);
      // Takes a native icon handle, borrowed; false in this base.
      virtual bool attach_os_icon(void * pOsIcon);
      virtual void load_app_icon();
      // A matter path, resolved through the context, then load_file.
      virtual void load_matter(const ::string & strMatter);
      virtual ::pointer < ::image::image > get_image_of_size(const ::size_type < int > & size);


      long long finalize() override;


   };


} // namespace windowing
