#include "aura/application/application.h"

#include "veru/image/icon.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/interaction.h"


namespace aura
{


   namespace
   {


      const char * icon_property_name(bool bBig)
      {

         return bBig ? "big_icon" : "small_icon";

      }


   } // namespace


   ::image::icon * application::get_window_icon(::user::interaction * puserinteraction, bool bBig)
   {

      if (!puserinteraction || !puserinteraction->m_ppropertyset)
      {

         return nullptr;

      }

      auto pproperty = puserinteraction->m_ppropertyset->find_property(icon_property_name(bBig));

      return pproperty ? dynamic_cast < ::image::icon * >(pproperty->as_particle()) : nullptr;

   }


   ::pointer < ::image::icon > application::set_window_icon(::user::interaction * puserinteraction, ::image::icon * picon, bool bBig)
   {

      ::pointer < ::image::icon > piconPrevious = get_window_icon(puserinteraction, bBig);

      if (puserinteraction)
      {

         puserinteraction->properties().get_or_add_property(icon_property_name(bBig)).assign_particle(picon);

      }

      return piconPrevious;

   }


   ::string application::vs_build()
   {

      return "10.0.22621.0";

   }


   ::file::path application::sound_file(const ::scoped_string & scopedstrName)
   {

      ::file::path path;

      return sound_path(path, scopedstrName);

   }


} // namespace aura
