#pragma once


#include "veru/function/function.h"
#include "veru/property/property_change.h"


namespace data
{


   // A container's should-change function that asks one method of an object.
   template < typename TARGET >
   class property_should_method :
      public ::function_base_3 < bool, ::data::property_change & >
   {
   public:


      using method = bool (TARGET:: *)(::data::property_change &);


      TARGET * m_ptarget;
      method m_pmethod;


      property_should_method(TARGET * ptarget, method pmethod) : m_ptarget(ptarget), m_pmethod(pmethod) {}


      bool operator()(::data::property_change & change) override { return (m_ptarget->*m_pmethod)(change); }


   };


   // A container's changed function that tells one method of an object.
   template < typename TARGET >
   class property_changed_method :
      public ::function_base_4 < ::data::property_change & >
   {
   public:


      using method = void (TARGET:: *)(::data::property_change &);


      TARGET * m_ptarget;
      method m_pmethod;


      property_changed_method(TARGET * ptarget, method pmethod) : m_ptarget(ptarget), m_pmethod(pmethod) {}


      void operator()(::data::property_change & change) override { (m_ptarget->*m_pmethod)(change); }


   };


   // Each call makes a new callable: two functions made apart are never the same callback.
   template < typename TARGET >
   ::function < bool(::data::property_change &) > should_change_function(TARGET * ptarget, bool (TARGET:: * pmethod)(::data::property_change &))
   {

      return ::function < bool(::data::property_change &) >(::pointer < ::subparticle >::adopt(new ::data::property_should_method < TARGET >(ptarget, pmethod)));

   }


   template < typename TARGET >
   ::function < void(::data::property_change &) > changed_function(TARGET * ptarget, void (TARGET:: * pmethod)(::data::property_change &))
   {

      return ::function < void(::data::property_change &) >(::pointer < ::subparticle >::adopt(new ::data::property_changed_method < TARGET >(ptarget, pmethod)));

   }


} // namespace data
