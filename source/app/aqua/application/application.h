#pragma once


#include "apex/application/application.h"
#include "aqua/application/media_item_picker_callback.h"


namespace aqua
{


   class product_source;


   // The aqua link of the application chain: the aqua system and session registered for the
   // platform's, the multimedia told when the application exits, and a picked media item opened.
   class application :
      virtual public ::apex::application,
      virtual public ::aqua::media_item_picker_callback
   {
   public:


      application();
      ~application() override;


      // The apex layer's items, then the aqua system and session for the platform's.
      void register_factory_items() override;
      // The system's multimedia, when there is one, first.
      void exit_application() override;
      // A file-open request with the item in its file payload, handed to the application.
      void on_media_item_pick(::particle * pparticleItem) override;
      // The apex step, which signals 3, then the system's audio set-up; a failure of the set-up
      // reaches the caller.
      void init2() override;
      // A text that is an XML "string" element gives the lookup's text of its id (an id
      // missing is the empty one), or else the element's own text, and true; any other element
      // leaves the text and answers false; a text that is no XML answers as the lookup does for
      // the same atom.
      virtual bool load_string(::string & strText, const ::atom & atom, bool bFlag);
      // The source's product, made first when it holds none; null when it makes none.
      virtual ::particle * defer_get(::aqua::product_source * pproductsource, long long iA, long long iB);


   };


} // namespace aqua
