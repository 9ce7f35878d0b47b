// Development builds: the page's query takes the game's headless options, e.g.
// index.html?seconds=30&click=AddBallUpgradeLevel@2&session-report (a flag has no value). A
// `settings=FILE` (same origin) replaces the game settings before the game starts, to point the
// analytics at a local collector.
if (typeof window === 'object') {
  (function () {
    var allowed = ['seconds', 'click', 'simulate', 'session-report', 'seed', 'quiet'];
    var args = [];
    var query = new URLSearchParams(location.search);
    query.forEach(function (value, key) {
      if (key === 'settings') return;
      if (allowed.indexOf(key) < 0) {
        console.warn('bouncetrack: the page takes no option "' + key + '" (it takes ' + allowed.join(', ') + ')');
        return;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    Module.arguments = args;
    var settings = query.get('settings');
    if (!settings) return;
    if (new URL(settings, location.href).origin !== location.origin) {
      console.error('bouncetrack: settings must come from this page\'s own server, not ' + settings);
      return;
    }
    var target = '/content/config/GameSettings.json';
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      addRunDependency('bt-settings');
      fetch(settings).then(function (reply) {
        if (!reply.ok) throw new Error('HTTP ' + reply.status);
        return reply.text();
      }).then(function (text) {
        // The packed content arrives on its own schedule: the file is replaced once it is there.
        var place = function () {
          if (!FS.analyzePath(target).exists) { setTimeout(place, 10); return; }
          FS.writeFile(target, text);
          removeRunDependency('bt-settings');
        };
        place();
      }).catch(function (err) {
        console.error('bouncetrack: settings ' + settings + ': ' + err);
        removeRunDependency('bt-settings');
      });
    });
  })();
}
