#pragma once


#include "veru/file/path.h"
#include "veru/windowing/icon.h"


struct HICON__;


namespace windowing_win32
{


   // The native icon handles of one picture, one per pixel size, loaded when a size is first
   // asked for; each handle the icon loaded is destroyed once, at its end.
   class icon :
      public ::windowing::icon
   {
   public:


      class icon_item
      {
      public:


         ::size_type < int > m_size;
         ::HICON__ * m_hicon = nullptr;
         bool m_bTried = false;
         // Loaded here; a handle attached or lent by another size stays its first owner's.
         bool m_bOwned = false;


      };


      // In the order the sizes were first met.
      ::array_non_particle < icon_item > m_itema;
      // Loaded here and then replaced by an attached handle: other sizes may still borrow them.
      ::array_non_particle < ::HICON__ * > m_hiconaReplaced;
      ::file::path m_pathFile;
      ::array_non_particle < ::pointer < ::image::image > > m_imageaCache;


      icon();
      ~icon() override;


      virtual bool attach(::HICON__ * hicon);
      bool attach_os_icon(void * pOsIcon) override;
      virtual ::pointer < ::image::image > get_image(const ::size_type < int > & size);


      void get_sizes(::array < ::size_type < int > > & sizea) override;
      void * get_hicon(const ::size_type < int > & size) override;
      void load_file(const ::file::path & path) override;
      ::pointer < ::image::image > get_image_of_size(const ::size_type < int > & size) override;
      void * get_os_icon(int iSize) override;


      long long finalize() override;


      icon_item & item(const ::size_type < int > & size);
      ::HICON__ * load_hicon(const ::size_type < int > & size);
      ::HICON__ * borrow_hicon(const ::size_type < int > & sizeStart);
      ::HICON__ * hicon_from_resource(const ::size_type < int > & size);
      ::pointer < ::image::image > cached_image(const ::size_type < int > & size);
      void destroy_owned_icons();


   };


   // The handle's own size: its colour bitmap's, or its mask's with half the height; (0, 0)
   // when the system knows no such icon.
   ::size_type < int > icon_size(::HICON__ * hicon);


} // namespace windowing_win32
