#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


// Turns the thread's structured exceptions into exception classes while attached.
class exception_translator :
   virtual public ::particle
{
public:


   bool m_bAttached = false;


   exception_translator() = default;
   ~exception_translator() override;


   // True when it was not attached before.
   virtual bool attach();

   // True when it was attached.
   virtual bool detach();

   // Descriptive texts of the translation; empty in both the base and the Windows form.
   virtual ::string translation_text();
   virtual ::string translation_details();


};
