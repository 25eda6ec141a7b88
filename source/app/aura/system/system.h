#pragma once


#include "aqua/system/system.h"
#include "veru/collection/pair_map.h"


namespace aura
{


   // The aura link of the system chain: for now its one-time initialisation (trace categories,
   // the trigonometric tables, the icon's factory item), its library mapping and data-URL packing.
   class system :
      virtual public ::aqua::system
   {
   public:


      system();
      ~system() override;


      // The lower layers' initialisation (which enables "windowing" and disables "prodevian"),
      // then the tables filled and image::icon registered (replacing what its entry held).
      void on_initialize(long long iA, long long iB, long long iC) override;

      // "wallpaper_transform" in any letter case has its aura library; any other name the apex mapping.
      ::string library_of_factory_type(const ::scoped_string & scopedstrType) override;

      // The base64 payloads of "data:" URLs move into the map under "%pack<n>%" keys, counted on
      // from the map's entries; a "data:" right after a letter or a digit ends the packing.
      virtual void pack_data_urls(::pair_map < ::string, ::string > & map, ::string & strText);


   };


} // namespace aura
