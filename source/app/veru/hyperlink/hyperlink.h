#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


class payload;


// Opens a link in the user's web browser each time it is run; the opening is the system's.
class hyperlink :
   virtual public ::particle
{
public:


   ::string m_strLink;
   ::string m_strProfile;
   // Handed to the link opener unchanged.
   ::string m_strTarget;


   hyperlink();
   ~hyperlink() override;


   // Asks the system to open the link, unchecked: refusing what cannot be opened is the
   // opener's part. False when there is no system to ask.
   bool run() override;


};


// The link the payload holds, or null when it holds anything else.
::pointer < ::hyperlink > as_hyperlink(const ::payload & payload);
