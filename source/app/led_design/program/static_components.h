#pragma once

namespace factory { class factory; }

using component_factory_function = void (*)(::factory::factory *);

struct static_component
{
   const char *               m_pszName;
   component_factory_function m_pfnFactory;
};

// The components this program is built with, in start-up order; ends with a null name.
extern const static_component g_staticcomponenta[];
