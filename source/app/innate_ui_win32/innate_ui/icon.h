#pragma once


#include "veru/innate_ui/icon.h"


struct HICON__;


namespace innate_ui_win32
{


   // The native icon made from an icon file's or a PNG file's bytes at the requested size.
   class icon :
      virtual public ::innate_ui::icon
   {
   public:


      // Null when the bytes hold no picture that Windows reads.
      ::HICON__ * m_hicon = nullptr;


      icon();
      ~icon() override;


      void create_native_icon() override;


   protected:


      void destroy_native_icon();


   };


} // namespace innate_ui_win32
