#pragma once


#include "veru/collection/array.h"
#include "veru/string_array/string_array.h"


namespace file
{


   // One choice of a file dialog: a display name and ";"-separated wildcard patterns.
   class file_dialog_filter_item
   {
   public:


      ::string m_strName;
      ::string m_strPattern;


      // The patterns trimmed, without empty ones, "*.png" as "png" ("*" stays "*").
      ::string_array extensions() const;
      // The first extension; empty when there is none or it is "*".
      ::string default_extension() const;


   };


   class file_dialog_filter :
      public ::array < ::file::file_dialog_filter_item >
   {
   public:


      // Every item's extensions in item order, without "*".
      ::string_array all_extensions() const;


   };


} // namespace file
