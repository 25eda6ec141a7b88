#pragma once


#include "veru/image/icon.h"
#include "veru/memory/memory.h"


namespace imaging_wic
{


   // An icon file's pictures decoded by the Windows Imaging Component: one size per picture.
   class icon_source :
      virtual public ::image::icon_source
   {
   public:


      ::memory m_memory;
      // The size of each picture of the file, in file order.
      ::array < ::size_type < int > > m_sizeaFrame;


      icon_source();
      ~icon_source() override;


      // Reads the file through the context's file access and lists its pictures.
      void load_icon_file(const ::string & strPath) override;
      void list_sizes(::array < ::size_type < int > > & sizea) override;
      // The picture of that size, else the largest scaled to it; null without pictures.
      ::pointer < ::image::image > render(const ::size_type < int > & size) override;


   protected:


      void list_frames();
      int frame_for(const ::size_type < int > & size) const;


   };


} // namespace imaging_wic
