#pragma once


namespace factory { class factory; }


// A component's or library's registration function, `<name>_factory`: fills the factory it is given.
using factory_function = void (*)(::factory::factory * pfactory);
