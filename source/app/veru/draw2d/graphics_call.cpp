#include "veru/draw2d/graphics_call.h"
#include "veru/draw2d/graphics.h"


namespace draw2d
{


   graphics_call::graphics_call() = default;


   graphics_call::graphics_call(const ::function < void(::pointer < ::draw2d::graphics > &) > & function) :
      m_function(function)
   {

   }


   graphics_call::~graphics_call() = default;


   void graphics_call::run(::draw2d::graphics * pgraphics)
   {

      ::pointer < ::draw2d::graphics > pgraphicsHold(pgraphics);

      m_function(pgraphicsHold);

   }


} // namespace draw2d
