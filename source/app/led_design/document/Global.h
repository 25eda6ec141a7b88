#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"

#include <atomic>


// The document controller, as far as the model needs it: the redraw request that every
// change ends with, and the local data folder of the stored logo.
class Global :
   virtual public ::particle
{
public:


   std::atomic < bool > m_bProjectChanged{ false };
   ::file::path m_pathDataFolder;


   Global();
   ~Global() override;


   // Marks the frame out of date; the next frame build takes the change.
   virtual void redraw_views();

   ::file::path get_data_folder() const { return m_pathDataFolder; }


};
