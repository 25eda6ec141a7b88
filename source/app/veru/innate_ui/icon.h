#pragma once


#include "veru/geometry/size_type.h"
#include "veru/memory/memory.h"
#include "veru/object/object.h"


namespace file { class path; }


namespace innate_ui
{


   // The bytes of an icon file and the size it is wanted at; the back-end makes the native icon.
   class icon :
      virtual public ::object
   {
   public:


      ::memory m_memory;
      ::size_i32 m_size;


      icon();
      ~icon() override;


      virtual void create_native_icon();
      // Reads the file through the context's file access; a context is required.
      virtual void load_icon(const ::file::path & path, const ::size_i32 & size);


   };


} // namespace innate_ui
