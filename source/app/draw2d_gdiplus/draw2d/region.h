#pragma once


#include "veru/draw2d/region.h"


namespace Gdiplus { class GpRegion; }


namespace draw2d_gdiplus
{


   // The GDI+ region built from the region's geometric item. Moving the region moves the
   // item and rebuilds the native region on next use (the drawing region's translate).
   class region :
      virtual public ::draw2d::region
   {
   public:


      ::Gdiplus::GpRegion * m_pregion = nullptr;


      region();
      ~region() override;


      // A new native region of the item, owned by the caller; null when an operand of a
      // combination is missing. Kinds a region cannot hold throw interface_only.
      virtual ::Gdiplus::GpRegion * create_native_region(::draw2d::graphics * pgraphics);


      using ::draw2d::region::get_box;
      bool get_box(::rectangle_type < int > & rectangle, ::draw2d::graphics * pgraphics) override;
      using ::draw2d::region::contains;
      bool contains(const ::point_type < int > & point, ::draw2d::graphics * pgraphics) override;


      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override;
      void destroy_os_data() override;


   protected:


      void delete_native_region();


   };


} // namespace draw2d_gdiplus
