#pragma once


#include "veru/collection/array.h"
#include "veru/image/image_source_interface.h"
#include "veru/string/string.h"


namespace image
{


   class size_image;


   // What an icon shows: a native icon with several resolutions. A platform registers one.
   class icon_source :
      virtual public ::particle
   {
   public:


      virtual void load_icon_file(const ::string & strPath);
      virtual void list_sizes(::array < ::size_type < int > > & sizea);
      // A new image of the icon at that size, or null.
      virtual ::pointer < ::image::image > render(const ::size_type < int > & size);


   };


   // An icon: its source's sizes, and one rendered image per size asked for.
   class icon :
      virtual public ::image::image_source_interface
   {
   public:


      ::pointer < ::image::icon_source > m_psource;
      ::pointer < ::image::size_image > m_psizeimage;
      // Ascending by width.
      ::array < ::size_type < int > > m_sizea;
      ::string m_str;
      bool m_bOwnSource = true;


      icon();
      ~icon() override;


      virtual void set_source(::image::icon_source * psource);
      virtual ::image::icon_source * source();
      virtual void refresh_sizes();

      ::pointer < ::image::image > image_at_size(const ::size_type < int > & size);
      // The largest size; (0, 0) without any.
      ::size_type < int > default_size();
      // By height: an equal one, else by mode (0 the widest; 1, 2 the first taller; 3 and up
      // the last below h / 2^(mode - 3)); the first size when none fits.
      ::size_type < int > nearest_size(const ::size_type < double > & sizeRequested, int iMode);

      ::pointer < ::image::image > image_source_image(const ::size_type < int > & size) override;
      ::size_type < int > image_source_size() override;
      ::size_type < int > image_source_size(const ::size_type < double > & sizeRequested, int iSelection) override;


   };


} // namespace image
