#pragma once


#include "veru/function/function.h"
#include "veru/object/particle.h"
#include "veru/object/pointer.h"


namespace draw2d
{


   class graphics;


   // A drawing call kept until a drawing pass gives it the pass's context.
   class graphics_call :
      virtual public ::particle
   {
   public:


      ::function < void(::pointer < ::draw2d::graphics > &) > m_function;


      graphics_call();
      explicit graphics_call(const ::function < void(::pointer < ::draw2d::graphics > &) > & function);
      ~graphics_call() override;


      virtual void run(::draw2d::graphics * pgraphics);


   };


} // namespace draw2d
