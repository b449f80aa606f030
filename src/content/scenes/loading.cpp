/*
 * Creates a single object and leaves all the work to its Data_Load_Manager_CS component.
 */
#include "content/scenes/loading.h"

#include "game/core/data_load_manager.h"

namespace sortie::content {

void Build_Loading(Scene& scene) { scene.Create_Object("Data_Load_Manager").Add_Component<Data_Load_Manager_CS>(); }

}  // namespace sortie::content
