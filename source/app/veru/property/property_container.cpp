#include "veru/property/property_container.h"

#include "veru/payload/payload.h"


namespace data
{


   property_container::property_container()
   {

   }


   property_container::~property_container()
   {

   }


   bool property_container::set_property(const ::data::property_path & path, const ::payload & payload, const ::action_context * pactioncontext)
   {

      ::data::property_change change{ this, &path, &payload, pactioncontext };

      if (!can_change_property(change))
      {

         return false;

      }

      apply_property_change(change);

      on_property_changed(change);

      return true;

   }


   ::payload & property_container::get_property(::payload & payloadResult, const ::data::property_path & path)
   {

      return property_value(payloadResult, path);

   }


   void property_container::apply_property_change(::data::property_change & change)
   {

      m_propertyset.get_or_add_by_path(*change.m_ppath) = *change.m_ppayload;

   }


   ::payload & property_container::property_value(::payload & payloadResult, const ::data::property_path & path)
   {

      payloadResult = m_propertyset.get_or_add_by_path(path);

      return payloadResult;

   }


   bool property_container::can_change_property(::data::property_change & change)
   {

      // Copies are walked: a function or a listener may add or remove hooks (a linked
      // property binding anew, a finalize) while it is called.
      auto functionaCheck = m_functionaCheck;

      for (auto & function : functionaCheck)
      {

         if (!function(change))
         {

            return false;

         }

      }

      auto listenera = m_listenera;

      for (auto & plistener : listenera)
      {

         if (plistener && !plistener->can_property_change(change))
         {

            return false;

         }

      }

      return true;

   }


   void property_container::on_property_changed(::data::property_change & change)
   {

      auto functionaChange = m_functionaChange;

      for (auto & function : functionaChange)
      {

         function(change);

      }

      auto listenera = m_listenera;

      for (auto & plistener : listenera)
      {

         if (plistener)
         {

            plistener->on_property_change(change);

         }

      }

   }


   long long property_container::finalize()
   {

      m_propertyset.clear();

      for (auto & plistener : m_listenera)
      {

         try
         {

            plistener.release();

         }
         catch (...)
         {

         }

      }

      m_listenera.clear();

      m_functionaCheck.clear();

      m_functionaChange.clear();

      set_flag(::e_flag_finalized);

      return (long long) ::e_flag_finalized;

   }


} // namespace data
